/*
 * Plays the game by stepping it frame by frame and tracking a phase: Booting, Playing, Ended,
 * Answered and Done. OnSceneChanged and OnFact, called back by the game, move the phase along and
 * report events to the observer; after a frame, AfterFrame reports status, presses the end
 * screen's button and checks for a stall. level_ holds what is known of the current level, and
 * CloseLevel must read it before StartLevel resets it. Run loops until the wanted number of levels
 * is closed or Stall leaves a message, which it returns.
 */
#include "app/HeadlessDriver.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "game/AI/FollowerAI.h"
#include "game/Core/GameEvents.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/PlayerController.h"
#include "game/Utilities/ResourceManagers/ResourceKeys.h"

#include <chrono>
#include <fmt/format.h>
#include <thread>

namespace Velmora::App {

namespace {

using Quenwick::Velmora::AI::FollowerAI;
using Quenwick::Velmora::Managers::LevelFact;
using Quenwick::Velmora::Managers::LevelManager;
using Quenwick::Velmora::Managers::LevelRecord;
using Kind = RunEvent::Kind;
using Answer = RunEvent::Answer;

// Longer than any level, end screen or boot takes: past these the run is stuck, not slow.
constexpr double LongestLevelSeconds = 600.0;
// Applied twice, in game time: from the level's end to the button press, and again from the press
// to the next scene.
constexpr double LongestScreenSeconds = 60.0;
constexpr std::chrono::seconds LongestBoot{60};
constexpr std::chrono::milliseconds BootPause{1};
constexpr double ReactionSeconds = 0.5;

const char* ChaserName(FollowerAI::State state) {
    switch (state) {
    case FollowerAI::State::PreLevel:
        return "waiting";
    case FollowerAI::State::FarFromPlayer:
        return "far";
    case FollowerAI::State::CloseToPlayer:
        return "close";
    case FollowerAI::State::TooCloseToPlayer:
        return "very close";
    case FollowerAI::State::GoingToCatchPlayer:
        return "catching";
    case FollowerAI::State::CatchPlayer:
        return "caught her";
    case FollowerAI::State::PostLevel:
        return "to the finish";
    }
    return "none";
}

// The word given to MenuPlayer::Press, so a change here affects which button is asked for as well
// as the stall messages.
const char* ButtonWord(Answer answer) {
    switch (answer) {
    case Answer::Claim:
        return "Claim";
    case Answer::Retry:
        return "Retry";
    case Answer::Skip:
        return "Skip";
    case Answer::None:
        break;
    }
    return "";
}

} // namespace

HeadlessDriver::HeadlessDriver(Quenwick::Velmora::GameRuntime& game, RunObserver& observer,
                               DriverSettings settings)
    : game_(game), runtime_(game.runtime()), observer_(observer), settings_(settings) {
    game_.scenes().activeSceneChanged() +=
        Engine::Delegate<Engine::Scene&>::Bind<&HeadlessDriver::OnSceneChanged>(this);
    LevelRecord::Of(runtime_).OnFact +=
        Engine::Delegate<const LevelFact&>::Bind<&HeadlessDriver::OnFact>(this);
}

// The handlers are bound to this object, so they must be removed here; the game therefore has to
// outlive the driver.
HeadlessDriver::~HeadlessDriver() {
    game_.scenes().activeSceneChanged() -=
        Engine::Delegate<Engine::Scene&>::Bind<&HeadlessDriver::OnSceneChanged>(this);
    LevelRecord::Of(runtime_).OnFact -=
        Engine::Delegate<const LevelFact&>::Bind<&HeadlessDriver::OnFact>(this);
}

std::string HeadlessDriver::Run() {
    game_.LoadBootScene();
    const auto start = std::chrono::steady_clock::now();
    double simulated = 0.0;
    while (Step()) {
        simulated += lastFrameSeconds_;
        // Waits for a moment counted from the start, not for one frame's length, so a slow frame
        // is made up by the next ones: once 2 s are simulated, the wait ends 2 s after the start.
        if (settings_.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(simulated));
    }
    return problem_;
}

bool HeadlessDriver::Step() {
    // While the boot scene reads the level in the background it takes a number of frames that
    // depends on the machine. Frames of exactly one physics step leave no part-step behind, so the
    // level's steps fall on the same frames however long the boot took, and the run stays the same.
    const bool booting = phase_ == Phase::Booting;
    lastFrameSeconds_ = NextFrameSeconds();
    // May lead to OnSceneChanged, so the phase is read both before and after: a frame that starts
    // or ends a boot is not followed by the pause.
    runtime_.Frame(lastFrameSeconds_);
    // The background read takes real time, which frames alone would spin through: the boot waits
    // for it in real time, and gives it the processor while it waits.
    if (booting && phase_ == Phase::Booting)
        std::this_thread::sleep_for(BootPause);
    return AfterFrame();
}

bool HeadlessDriver::AfterFrame() {
    if (phase_ == Phase::Done)
        return false;
    if (phase_ != Phase::Booting)
        ReportStatus();
    // With a person at the screens nothing is pressed and no time limit applies, the boot's
    // included.
    if (settings_.personAnswers)
        return true;
    if (phase_ == Phase::Ended)
        AnswerScreen();
    CheckStall();
    return phase_ != Phase::Done;
}

float HeadlessDriver::NextFrameSeconds() const {
    return phase_ == Phase::Booting ? Engine::Time::PhysicsStep : FrameSeconds;
}

void HeadlessDriver::OnSceneChanged(Engine::Scene& scene) {
    if (phase_ != Phase::Booting)
        CloseLevel();
    // CloseLevel may just have closed the last wanted level; the scene now loaded is then not
    // reported as a start.
    if (phase_ == Phase::Done)
        return;
    // A LevelManager marks a level scene; a scene without one counts as a boot and starts its
    // real-time limit afresh.
    if (LevelManager::Instance()) {
        StartLevel(scene);
        return;
    }
    phase_ = Phase::Booting;
    bootStart_ = std::chrono::steady_clock::now();
}

void HeadlessDriver::StartLevel(Engine::Scene& scene) {
    // Read before level_ is reset below. Retry pressed on attempt 1 and the same scene loaded
    // again gives attempt 2; a skip or a different scene gives 1.
    const bool retried = level_.answer == Answer::Retry && level_.buildIndex == scene.buildIndex();
    const int attempt = retried ? level_.attempt + 1 : 1;
    level_ = Level{};
    level_.number = Quenwick::Velmora::LevelSystem::LevelList::Instance().GetCurrentLevelNumber();
    level_.scene = scene.name();
    level_.buildIndex = scene.buildIndex();
    level_.attempt = attempt;
    level_.startBalance = StoredBalance();
    runner_ = LevelManager::Instance()->Player();
    chaser_ = runtime_.FindObjectOfType<FollowerAI>();
    phase_ = Phase::Playing;
    observer_.OnEvent(MakeEvent(Kind::LevelStart));
}

// The level's scene has been replaced, so its screen has had its effect on the stored progress.
void HeadlessDriver::CloseLevel() {
    // With 120 coins stored at the start and 170 now, the event says 50 earned and a balance of
    // 170.
    if (level_.rank > 0) {
        RunEvent coins = MakeEvent(Kind::Coins);
        coins.balance = StoredBalance();
        coins.coins = coins.balance - level_.startBalance;
        coins.time = level_.answerTime;
        observer_.OnEvent(coins);
    }
    RunEvent end = MakeEvent(Kind::LevelEnd);
    // Replaces the time MakeEvent took, as the level clock may by now be counting for the new
    // scene.
    end.time = level_.endTime;
    end.rank = level_.rank;
    end.answer = level_.answer;
    observer_.OnEvent(end);
    ++levelsPlayed_;
    // Without a positive number there is no limit. A retry is closed like a level of its own, so
    // one level lost and then retried counts as two.
    if (settings_.levels > 0 && levelsPlayed_ >= settings_.levels)
        phase_ = Phase::Done;
}

void HeadlessDriver::OnFact(const LevelFact& fact) {
    if (phase_ == Phase::Booting || phase_ == Phase::Done)
        return;
    RunEvent event = MakeEvent(Kind::Fact);
    // Points at the caller's fact without copying it, so an observer must not keep the event
    // beyond the call.
    event.fact = &fact;
    observer_.OnEvent(event);
    if (fact.kind == LevelFact::Kind::LevelResult)
        EndLevel(fact.rank);
    else if (fact.kind == LevelFact::Kind::ScreenOpen && fact.subject != nullptr)
        OnScreenOpen(*fact.subject);
}

void HeadlessDriver::EndLevel(int rank) {
    // The first result stands: a later one would move the end time and could reopen a screen
    // already answered.
    if (phase_ != Phase::Playing)
        return;
    level_.rank = rank;
    level_.endTime = LevelTime();
    phase_ = Phase::Ended;
}

void HeadlessDriver::OnScreenOpen(Engine::GameObject& screen) {
    level_.screen = &screen;
    level_.screenKind = MenuPlayer::ScreenOf(screen);
    level_.screenTime = LevelTime();
}

void HeadlessDriver::AnswerScreen() {
    const MenuPlayer::Screen wanted = level_.rank > 0 ? MenuPlayer::Screen::Win : MenuPlayer::Screen::Lose;
    // Some other screen may be the latest one open; the frames go on until the wanted one comes or
    // CheckStall gives up.
    if (!level_.screen || level_.screenKind != wanted)
        return;
    // A player presses a screen's button only once it has been on show for a moment; a press in the
    // frame the screen appears would come before the screen has set itself up.
    if (LevelTime() - level_.screenTime < ReactionSeconds)
        return;
    const Answer answer = WantedAnswer();
    // A failed press changes nothing here, so it is tried again next frame until the screen's
    // limit runs out.
    if (!MenuPlayer::Press(*level_.screen, ButtonWord(answer)))
        return;
    level_.answer = answer;
    level_.answerTime = LevelTime();
    phase_ = Phase::Answered;
}

RunEvent::Answer HeadlessDriver::WantedAnswer() const {
    if (level_.rank > 0)
        return Answer::Claim;
    // One retry and then a skip, so a level that keeps being lost cannot hold up the run.
    return level_.attempt == 1 ? Answer::Retry : Answer::Skip;
}

void HeadlessDriver::CheckStall() {
    // Made only for a message, so that a frame that is not stuck allocates nothing.
    const auto where = [this] { return fmt::format("level {} ({})", level_.number, level_.scene); };
    switch (phase_) {
    case Phase::Booting:
        if (std::chrono::steady_clock::now() - bootStart_ > LongestBoot)
            Stall(
                fmt::format("no level scene was loaded within {} s of the boot scene", LongestBoot.count()));
        break;
    case Phase::Playing:
        if (LevelTime() > LongestLevelSeconds)
            Stall(
                fmt::format("{} has neither been won nor lost after {:.0f} s", where(), LongestLevelSeconds));
        break;
    case Phase::Ended:
        // A level that ended at 45 s and is still unanswered stalls once its clock passes 105 s.
        if (LevelTime() - level_.endTime > LongestScreenSeconds)
            Stall(fmt::format("the end screen of {} offered no {} button within {:.0f} s", where(),
                              ButtonWord(WantedAnswer()), LongestScreenSeconds));
        break;
    case Phase::Answered:
        if (LevelTime() - level_.answerTime > LongestScreenSeconds)
            Stall(fmt::format("pressing {} on the end screen of {} loaded no scene within {:.0f} s",
                              ButtonWord(level_.answer), where(), LongestScreenSeconds));
        break;
    case Phase::Done:
        break;
    }
}

void HeadlessDriver::Stall(std::string problem) {
    problem_ = std::move(problem);
    // Ends the run through AfterFrame in this same frame; the stuck level gets no LevelEnd event.
    phase_ = Phase::Done;
}

RunEvent HeadlessDriver::MakeEvent(RunEvent::Kind kind) const {
    RunEvent event;
    event.kind = kind;
    event.level = level_.number;
    event.scene = level_.scene;
    event.attempt = level_.attempt;
    event.time = LevelTime();
    return event;
}

void HeadlessDriver::ReportStatus() {
    RunStatus status;
    status.level = level_.number;
    status.time = LevelTime();
    status.speed = runner_ ? runner_->Speed() : 0.0f;
    const auto& manager = LevelManager::Instance();
    status.progress = manager ? manager->CurrentStatistics().progress : 0.0f;
    status.chaser = chaser_ ? ChaserName(chaser_->GetState()) : "none";
    observer_.OnStatus(status);
}

double HeadlessDriver::LevelTime() const {
    return runtime_.time().timeSinceLevelLoad();
}

int HeadlessDriver::StoredBalance() const {
    // A balance that was never stored reads as 0.
    return runtime_.GetService<Engine::SettingsStore>().GetInt(
        Quenwick::Utilities::ResourceManagers::ResourceKeys::Coin, 0);
}

} // namespace Velmora::App
