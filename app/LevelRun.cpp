/*
 * Plays one level by stepping a headless driver until a flag set by the driver's callbacks turns
 * true. The constructor opens the game and hands this object to the driver as its observer; Start
 * then steps to the level-start event and Finish to the level result, while the facts in between
 * are tallied into result_. Start must come before Finish, which does nothing for a level that has
 * not started. The static functions either wrap that sequence or read the level list through a
 * game opened just for it.
 */
#include "app/LevelRun.h"

#include "app/Autopilot.h"
#include "app/PrintableText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

#include <fmt/format.h>

namespace Velmora::App {

namespace {

using Quenwick::Velmora::Managers::LevelFact;

// Drops the height: a position of (1.5, 0.5, 40) becomes the map place (1.5, 40).
Engine::Vector2 TrackPlace(const Engine::Vector3& position) {
    return {position.x, position.z};
}

} // namespace

LevelRun::LevelRun(LevelRunSettings settings) : settings_(std::move(settings)) {
    Quenwick::Velmora::GameRuntimeOptions options;
    options.contentDirectory = settings_.contentDirectory;
    options.seed = settings_.seed;
    auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(options));
    // On failure game_ and driver_ stay null. Start tests driver_ and returns false with this
    // problem kept, but game() dereferences game_ untested, so it must not be called then.
    if (!opened.ok()) {
        result_.problem = fmt::format("the content cannot be opened: {}", fmt::join(opened.errors, "; "));
        return;
    }
    game_ = std::move(opened.value);
    Engine::Runtime& runtime = game_->runtime();
    // Set before Start loads the boot scene, so that the index is in place when the game boots.
    Quenwick::Velmora::LevelSystem::LevelList::Instance().SetIndex(settings_.levelIndex);
    runtime.input().SetSource(std::make_shared<Autopilot>(runtime, settings_.skill, settings_.seed));
    // One level, not in real time. The cast has to be made here because RunObserver is a private
    // base: make_unique, being outside the class, could not convert to it.
    driver_ =
        std::make_unique<HeadlessDriver>(*game_, static_cast<RunObserver&>(*this), DriverSettings{1, false});
}

// The driver goes first: it stops watching the game before the game goes.
LevelRun::~LevelRun() {
    // Resetting in the body also keeps result_ and the flags alive while the driver, which has
    // this object as its observer, is torn down; as members declared after driver_ they would
    // otherwise be destroyed before it.
    driver_.reset();
}

bool LevelRun::Start() {
    if (driver_ == nullptr)
        return false;
    game_->LoadBootScene();
    return StepUntil(&LevelRun::LevelStarted);
}

// Once the level is decided OnStatus no longer traces, so the closing point of the path is added
// here.
const LevelRunResult& LevelRun::Finish() {
    if (started_ && StepUntil(&LevelRun::LevelDecided))
        TracePath();
    return result_;
}

// When Start fails, Finish is skipped and the returned result carries the problem.
LevelRunResult LevelRun::Play(LevelRunSettings settings) {
    LevelRun run(std::move(settings));
    if (run.Start())
        run.Finish();
    return run.result_;
}

std::vector<std::string> LevelRun::ListedLevels(const std::filesystem::path& directory,
                                                std::string& problem) {
    Quenwick::Velmora::GameRuntimeOptions options;
    options.contentDirectory = directory;
    auto game = Quenwick::Velmora::GameRuntime::Open(std::move(options));
    if (!game.ok()) {
        problem = fmt::format("{}", fmt::join(game.errors, "; "));
        return {};
    }
    // The list is read while the game opened above is still alive, and the names leave as strings
    // of their own.
    const auto& list = Quenwick::Velmora::LevelSystem::LevelList::Instance();
    std::vector<std::string> levels;
    for (int i = 0; i < list.LevelsCount(); ++i)
        levels.push_back(list.GetLevelName(i));
    return levels;
}

std::vector<std::string> LevelRun::CheckedLevels(const std::filesystem::path& directory, std::string_view who,
                                                 std::ostream& err) {
    const std::vector<std::string> errors = Quenwick::Velmora::GameRuntime::CheckContent(directory);
    PrintLines(errors, err);
    if (!errors.empty())
        return {};
    std::string problem;
    std::vector<std::string> levels = ListedLevels(directory, problem);
    // An empty list has two causes: with a problem the content could not be opened, without one it
    // opened but lists no level.
    if (levels.empty())
        err << who << ": " << (problem.empty() ? "the level list is empty" : PrintableText(problem)) << '\n';
    return levels;
}

// The condition is tested before each step, so nothing is stepped when the flag is already set. A
// problem recorded earlier is kept rather than overwritten by the general messages below.
bool LevelRun::StepUntil(bool (LevelRun::*reached)() const) {
    while (!(this->*reached)()) {
        if (!driver_->Step()) {
            if (result_.problem.empty())
                result_.problem = driver_->phase() == HeadlessDriver::Phase::Done
                                      ? "the run ended before the level was decided"
                                      : "the run stalled";
            return false;
        }
    }
    return true;
}

bool LevelRun::LevelStarted() const {
    return started_;
}

bool LevelRun::LevelDecided() const {
    return decided_;
}

// Facts that arrive after the result are ignored, so the counts, rank and time stay those of the
// decided level.
void LevelRun::OnEvent(const RunEvent& event) {
    if (event.kind == RunEvent::Kind::LevelStart)
        started_ = true;
    else if (event.kind == RunEvent::Kind::Fact && !decided_)
        OnFact(*event.fact, event.time);
}

void LevelRun::OnStatus(const RunStatus&) {
    if (started_ && !decided_)
        TracePath();
}

void LevelRun::OnFact(const LevelFact& fact, double time) {
    switch (fact.kind) {
    case LevelFact::Kind::Hit:
        ++result_.hits;
        Mark(TrackMark::Kind::Hit, fact);
        break;
    case LevelFact::Kind::Boost:
        // An uncounted boost leaves neither a count nor a mark.
        if (!fact.counted)
            break;
        ++result_.boosts;
        Mark(TrackMark::Kind::Boost, fact);
        break;
    case LevelFact::Kind::CatchStart:
        ++result_.catches;
        Mark(TrackMark::Kind::Catch, fact);
        break;
    case LevelFact::Kind::LevelResult:
        result_.rank = fact.rank;
        result_.time = time;
        // Ends the loop in Finish and closes OnEvent to further facts.
        decided_ = true;
        break;
    default:
        break;
    }
}

// The caller has already counted the fact, so without tracing or without a subject only the mark
// is missing, not the count.
void LevelRun::Mark(TrackMark::Kind kind, const LevelFact& fact) {
    if (settings_.trace && fact.subject != nullptr)
        result_.marks.push_back({kind, TrackPlace(fact.subject->transform().position())});
}

// Called after every frame of the level: a point each PathFrames of it, and one where it is decided.
void LevelRun::TracePath() {
    // The countdown starts at 0, so the first call records a point and sets it to 5. The next five
    // calls see 5, 4, 3, 2 and 1 and return; the one after sees 0 and records again, giving points
    // at calls 1, 7, 13 and so on. A decided level records whatever the countdown says.
    if (!settings_.trace || (framesToNextPoint_-- > 0 && !decided_))
        return;
    framesToNextPoint_ = PathFrames - 1;
    // Without a level manager or a player the point is skipped, though the countdown has already
    // restarted.
    const auto& level = Quenwick::Velmora::Managers::LevelManager::Instance();
    if (const Quenwick::Velmora::Player::PlayerController* runner = level ? level->Player() : nullptr)
        result_.path.push_back(TrackPlace(runner->transform().position()));
}

} // namespace Velmora::App
