#include "app/EventPrinter.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Velmora::App {

namespace {

using Kind = RunEvent::Kind;
using Answer = RunEvent::Answer;

// Two decimals are what the text shows; JSON carries the same rounded value, so both agree.
double Rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::LevelStart:
        return "level_start";
    case Kind::Boost:
        return "boost";
    case Kind::Unbalance:
        return "unbalance";
    case Kind::Catch:
        return "catch";
    case Kind::Finish:
        return "finish";
    case Kind::Coins:
        return "coins";
    case Kind::LevelEnd:
        return "level_end";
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

// A rank of 0 is a level whose scene was replaced before it was won or lost.
std::string Outcome(int rank) {
    if (rank > 0)
        return fmt::format("won, rank {}", rank);
    return rank < 0 ? "lost" : "left unfinished";
}

std::string Moment(const RunEvent& event) {
    return fmt::format("{:>8.2f} s  ", Rounded(event.time));
}

} // namespace

EventPrinter::EventPrinter(std::ostream& out, Format format, bool terminal)
    : out_(out), format_(format), statusLine_(out), showStatus_(terminal && format == Format::Text) {}

void EventPrinter::OnEvent(const RunEvent& event) {
    statusLine_.Clear();
    out_ << (format_ == Format::Json ? JsonLine(event) : TextLine(event)) << '\n';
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
    case Kind::Boost:
        return Moment(event) + fmt::format("boost to {:.1f} u/s ({})", event.speed, StageName(event.speed));
    case Kind::Unbalance:
        return Moment(event) + fmt::format("unbalanced at {:.1f} u/s", event.speed);
    case Kind::Catch:
        return Moment(event) + "caught by the chaser";
    case Kind::Finish:
        return Moment(event) + fmt::format("finished, rank {}", event.rank);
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
    line["event"] = KindName(event.kind);
    line["level"] = event.level;
    switch (event.kind) {
    case Kind::LevelStart:
        line["scene"] = event.scene;
        line["attempt"] = event.attempt;
        break;
    case Kind::Boost:
        line["time"] = Rounded(event.time);
        line["speed"] = Rounded(event.speed);
        line["stage"] = StageName(event.speed);
        break;
    case Kind::Unbalance:
        line["time"] = Rounded(event.time);
        line["speed"] = Rounded(event.speed);
        break;
    case Kind::Catch:
        line["time"] = Rounded(event.time);
        break;
    case Kind::Finish:
        line["time"] = Rounded(event.time);
        line["rank"] = event.rank;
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
    return line.dump();
}

} // namespace Velmora::App
