/*
 * Formats run events and writes them as they arrive, taking the status line away first. OnEvent
 * chooses TextLine or JsonLine by the format given at construction; both are static and work from
 * the event alone, passing a fact on to FactText or AddFactFields. The text and JSON sides switch
 * over the kinds separately, so a new kind of fact needs a name, a sentence, its fields and, if it
 * has a place on the track, an entry in HappensOnTheTrack. An event of kind Fact must carry a
 * fact, since its pointer is followed without a check.
 */
#include "app/EventPrinter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Velmora::App {

namespace {

using Kind = RunEvent::Kind;
using Answer = RunEvent::Answer;

// Two decimals are what the text shows; JSON carries the same rounded value, so both agree.
double Rounded(double value) {
    // 12.346 becomes 1234.6, then 1235, then 12.35. Halves round away from zero, so 0.125 gives
    // 0.13.
    return std::round(value * 100.0) / 100.0;
}

using Fact = Quenwick::Velmora::Managers::LevelFact;

// A rank of 0 is a level whose scene was replaced before it was won or lost.
std::string Outcome(int rank) {
    if (rank > 0)
        return fmt::format("won, rank {}", rank);
    return rank < 0 ? "lost" : "left unfinished";
}

// The record's name of each kind of fact; other programs read these, so they never change.
const char* FactName(Fact::Kind kind) {
    // There is no default, so a compiler that warns about unhandled enum values can point out a
    // new kind that has no name here.
    switch (kind) {
    case Fact::Kind::Boost:
        return "boost";
    case Fact::Kind::DeBoost:
        return "deboost";
    case Fact::Kind::Hit:
        return "hit";
    case Fact::Kind::Jump:
        return "jump";
    case Fact::Kind::Land:
        return "land";
    case Fact::Kind::ChaserState:
        return "chaser";
    case Fact::Kind::CatchStart:
        return "catch";
    case Fact::Kind::CatchEnd:
        return "catch_end";
    case Fact::Kind::FinishCrossing:
        return "finish";
    case Fact::Kind::RacerStopped:
        return "racer_stopped";
    case Fact::Kind::DoorsClosed:
        return "doors_closed";
    case Fact::Kind::ShowStart:
        return "show_start";
    case Fact::Kind::LevelResult:
        return "level_result";
    case Fact::Kind::ScreenOpen:
        return "screen_open";
    case Fact::Kind::CoinLanded:
        return "coin";
    case Fact::Kind::Claim:
        return "claim";
    case Fact::Kind::Retry:
        return "retry";
    case Fact::Kind::Skip:
        return "skip";
    }
    return "";
}

// Facts about someone on the track, whose place there is part of the fact.
bool HappensOnTheTrack(Fact::Kind kind) {
    switch (kind) {
    case Fact::Kind::Boost:
    case Fact::Kind::DeBoost:
    case Fact::Kind::Hit:
    case Fact::Kind::Jump:
    case Fact::Kind::Land:
    case Fact::Kind::ChaserState:
    case Fact::Kind::CatchStart:
    case Fact::Kind::CatchEnd:
    case Fact::Kind::FinishCrossing:
    case Fact::Kind::RacerStopped:
        return true;
    default:
        return false;
    }
}

// An object by its path in its scene, which names it uniquely; null for none.
nlohmann::ordered_json PathOf(const Engine::GameObject* object) {
    // Both branches build a JSON value because the conditional needs one type; the null keeps the
    // key in the line, so readers find the same fields whether or not there was an object.
    return object != nullptr ? nlohmann::ordered_json(object->path()) : nlohmann::ordered_json(nullptr);
}

// The text counterpart of PathOf: a missing object still leaves a whole sentence, as in "pushed
// aside by something".
std::string Named(const Engine::GameObject* object) {
    return object != nullptr ? object->path() : "something";
}

// Adds what is particular to the fact's kind to a line that already has its event, level and time.
// The keys print in the order they are set, because ordered_json keeps insertion order, so moving
// an assignment changes the output. Kinds that end in the default have no fields of their own,
// though Jump, Land and the two catch kinds still get a position below.
void AddFactFields(nlohmann::ordered_json& line, const Fact& fact) {
    switch (fact.kind) {
    case Fact::Kind::Boost:
    case Fact::Kind::DeBoost:
        line["cause"] = fact.cause;
        line["by"] = PathOf(fact.by);
        line["speed"] = Rounded(fact.speed);
        // Judged on the unrounded speed: 40.001 is written as 40.0 and still gets the stage Super.
        line["stage"] = EventPrinter::StageName(fact.speed);
        if (fact.kind == Fact::Kind::Boost)
            line["counted"] = fact.counted;
        break;
    case Fact::Kind::Hit:
        line["kind"] = fact.hit;
        line["by"] = PathOf(fact.by);
        line["speed"] = Rounded(fact.speed);
        line["unbalanced"] = fact.unbalanced;
        break;
    case Fact::Kind::ChaserState:
        line["state"] = fact.state;
        line["from"] = fact.previousState;
        break;
    case Fact::Kind::FinishCrossing:
    case Fact::Kind::ShowStart:
        line["racer"] = PathOf(fact.subject);
        line["runner"] = fact.runner;
        line["rank"] = fact.rank;
        if (fact.kind == Fact::Kind::ShowStart)
            line["podium"] = fact.stage;
        break;
    case Fact::Kind::RacerStopped:
        line["racer"] = PathOf(fact.subject);
        break;
    case Fact::Kind::LevelResult:
        line["rank"] = fact.rank;
        break;
    case Fact::Kind::ScreenOpen:
        line["screen"] = fact.screen;
        break;
    case Fact::Kind::CoinLanded:
        line["coins"] = fact.coins;
        line["counter"] = fact.counter;
        line["balance"] = fact.balance;
        break;
    case Fact::Kind::Claim:
        line["factor"] = fact.factor;
        line["coins"] = fact.coins;
        break;
    default:
        break;
    }
    // Without a subject the position is left out rather than written as 0, which would read as a
    // real place on the track.
    if (HappensOnTheTrack(fact.kind) && fact.subject != nullptr) {
        const Engine::Vector3 where = fact.subject->transform().position();
        line["x"] = Rounded(where.x);
        line["z"] = Rounded(where.z);
    }
}

std::string SpeedText(const Fact& fact) {
    return fmt::format("{:.1f} u/s ({})", fact.speed, EventPrinter::StageName(fact.speed));
}

std::string FactText(const Fact& fact) {
    switch (fact.kind) {
    case Fact::Kind::Boost:
        return fmt::format("boost to {}, {} {}{}", SpeedText(fact), fact.cause, Named(fact.by),
                           fact.counted ? "" : ", not counted");
    case Fact::Kind::DeBoost:
        return fmt::format("de-boost to {}, {} {}", SpeedText(fact), fact.cause, Named(fact.by));
    case Fact::Kind::Hit:
        // A push has its own wording without speed or balance; the JSON line still carries both.
        if (fact.hit == "push")
            return fmt::format("pushed aside by {}", Named(fact.by));
        return fmt::format("hit ({}) by {} at {:.1f} u/s{}", fact.hit, Named(fact.by), fact.speed,
                           fact.unbalanced ? "" : ", no unbalance");
    case Fact::Kind::Jump:
        return "jump";
    case Fact::Kind::Land:
        return "landed";
    case Fact::Kind::ChaserState:
        return fmt::format("chaser {} -> {}", fact.previousState, fact.state);
    case Fact::Kind::CatchStart:
        return "caught by the chaser";
    case Fact::Kind::CatchEnd:
        return "the chaser's lunge reaches her";
    case Fact::Kind::FinishCrossing:
        return fmt::format("{} crosses the finish, rank {}", Named(fact.subject), fact.rank);
    case Fact::Kind::RacerStopped:
        return fmt::format("{} is stopped at the closed gate", Named(fact.subject));
    case Fact::Kind::DoorsClosed:
        return "the gate's doors close";
    case Fact::Kind::ShowStart:
        return fmt::format("the podium show of {} starts, rank {}, stage {}", Named(fact.subject), fact.rank,
                           fact.stage);
    case Fact::Kind::LevelResult:
        return "the level is " + Outcome(fact.rank);
    case Fact::Kind::ScreenOpen:
        return fmt::format("the {} screen opens", fact.screen);
    case Fact::Kind::CoinLanded:
        return fmt::format("a coin of {} lands, counter {}, balance {}", fact.coins, fact.counter,
                           fact.balance);
    case Fact::Kind::Claim:
        return fmt::format("claimed x{}: {} coins", fact.factor, fact.coins);
    case Fact::Kind::Retry:
        return "retry pressed";
    case Fact::Kind::Skip:
        return "skip pressed";
    }
    return {};
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::LevelStart:
        return "level_start";
    case Kind::Coins:
        return "coins";
    case Kind::LevelEnd:
        return "level_end";
    case Kind::Fact:
        break;
    }
    return "";
}

const char* AnswerName(Answer answer) {
    switch (answer) {
    case Answer::Claim:
        return "claim";
    case Answer::Retry:
        return "retry";
    case Answer::Skip:
        return "skip";
    case Answer::None:
        break;
    }
    return "none";
}

std::string AnswerText(Answer answer) {
    switch (answer) {
    case Answer::Claim:
        return "claimed the award";
    case Answer::Retry:
        return "retry";
    case Answer::Skip:
        return "skipped to the next level";
    case Answer::None:
        break;
    }
    return "no answer";
}

// Padding the number to eight places lines up the texts after it: 12.346 gives three spaces, then
// "12.35 s".
std::string Moment(const RunEvent& event) {
    return fmt::format("{:>8.2f} s  ", Rounded(event.time));
}

} // namespace

// The terminal and format conditions are joined into showStatus_ once, so OnStatus has one flag to
// test and a JSON run ignores status even on a terminal.
EventPrinter::EventPrinter(std::ostream& out, Format format, bool terminal)
    : out_(out), format_(format), statusLine_(out), showStatus_(terminal && format == Format::Text) {}

void EventPrinter::OnEvent(const RunEvent& event) {
    // Must come before the write, or the event would land on the drawn status line; the next
    // OnStatus draws it again underneath.
    statusLine_.Clear();
    out_ << (format_ == Format::Json ? JsonLine(event) : TextLine(event)) << '\n';
    // Pushes the line out at once, so a program reading through a pipe sees the event when it
    // happens and not when a buffer fills.
    out_.flush();
}

void EventPrinter::OnStatus(const RunStatus& status) {
    if (showStatus_)
        statusLine_.Update(status);
}

void EventPrinter::Finish() {
    statusLine_.Clear();
}

const char* EventPrinter::StageName(float speed) {
    // The upper two bounds are strict and the last is inclusive: exactly 40 is High, 30.25 and
    // 29.75 are both Normal, and 29.7 is Low. The quarter on either side of 30 keeps a speed that
    // is slightly off rest from changing stage.
    if (speed > 40.0f)
        return "Super";
    if (speed > 30.25f)
        return "High";
    if (speed >= 29.75f)
        return "Normal";
    return "Low";
}

std::string EventPrinter::TextLine(const RunEvent& event) {
    switch (event.kind) {
    case Kind::LevelStart:
        return event.attempt > 1 ? fmt::format("level {} ({}) starts again, attempt {}", event.level,
                                               event.scene, event.attempt)
                                 : fmt::format("level {} ({}) starts", event.level, event.scene);
    case Kind::Fact:
        return Moment(event) + FactText(*event.fact);
    case Kind::Coins:
        return Moment(event) + fmt::format("coins +{}, balance {}", event.coins, event.balance);
    case Kind::LevelEnd:
        return fmt::format("level {} ({}) ends after {:.2f} s: {}; {}", event.level, event.scene,
                           Rounded(event.time), Outcome(event.rank), AnswerText(event.answer));
    }
    return {};
}

std::string EventPrinter::JsonLine(const RunEvent& event) {
    nlohmann::ordered_json line;
    // A fact goes out under its own name, such as "jump", beside "level_start" and "coins";
    // readers tell the lines apart by this one key.
    line["event"] = event.kind == Kind::Fact ? FactName(event.fact->kind) : KindName(event.kind);
    line["level"] = event.level;
    switch (event.kind) {
    case Kind::LevelStart:
        line["scene"] = event.scene;
        line["attempt"] = event.attempt;
        break;
    case Kind::Fact:
        line["time"] = Rounded(event.time);
        AddFactFields(line, *event.fact);
        break;
    case Kind::Coins:
        line["time"] = Rounded(event.time);
        line["coins"] = event.coins;
        line["balance"] = event.balance;
        break;
    case Kind::LevelEnd:
        line["scene"] = event.scene;
        line["attempt"] = event.attempt;
        line["time"] = Rounded(event.time);
        line["rank"] = event.rank;
        line["answer"] = AnswerName(event.answer);
        break;
    }
    // dump() without an indent writes no line breaks and escapes those inside strings, so an event
    // stays on one line.
    return line.dump();
}

} // namespace Velmora::App
