// HeadlessDriver: plays the game without a window. It boots from the boot scene, steps the runtime
// with a fixed frame of 1/60 s, follows each level through the facts the game tells its level record
// (passing each on to the observer), answers the end screens as a player would (claims the plain
// award after a win; after a loss retries the level once, then skips it) and stops once the asked-for
// number of levels has ended and had its screen answered, so that the stored progress includes them.
// Every retry counts as a level played. The input (a script or the autopilot) is whatever source the
// runtime's input was given.
#pragma once

#include "app/MenuPlayer.h"
#include "app/RunObserver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <chrono>
#include <string>

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Quenwick::Velmora {
class GameRuntime;
namespace AI {
class FollowerAI;
}
namespace Player {
class PlayerController;
}
} // namespace Quenwick::Velmora

namespace Velmora::App {

struct DriverSettings {
    // Levels to play; each retry is one more. 0 plays on until the run is ended from outside.
    int levels = 3;
    // Pace frames to the wall clock instead of running as fast as possible.
    bool realtime = false;
    // A person answers the end screens (with the mouse, in a window): the driver only watches, and
    // nothing that a person may take their time over counts as stuck.
    bool personAnswers = false;
};

class HeadlessDriver {
public:
    enum class Phase { Booting, Playing, Ended, Answered, Done };

    // `game` and `observer` must outlive the driver, which watches the game from its construction.
    HeadlessDriver(Quenwick::Velmora::GameRuntime& game, RunObserver& observer, DriverSettings settings);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Loads the boot scene and plays until done; empty when the run completed, otherwise what kept it
    // from completing (a level that never ends, a screen that never opens or never loads a level).
    std::string Run();
    // Runs one frame and answers an open end screen; false once the run is over or stalled.
    bool Step();
    // The part of Step after the frame itself, for a front end that runs the frames.
    bool AfterFrame();
    // Game seconds for the next frame: one physics step while booting, FrameSeconds after it.
    float NextFrameSeconds() const;

    Phase phase() const { return phase_; }
    // Levels ended and answered so far, retries included.
    int levelsPlayed() const { return levelsPlayed_; }
    // Empty while the run is going or completed; otherwise what kept it from completing.
    const std::string& problem() const { return problem_; }

    static constexpr float FrameSeconds = 1.0f / 60.0f;

private:
    struct Level {
        int number = 0;
        std::string scene;
        int buildIndex = -1;
        int attempt = 1;
        int startBalance = 0;
        // Set when the game tells the level's result.
        int rank = 0;
        double endTime = 0.0;
        // Its end screen, once the game has told of it opening, and when it opened.
        Engine::Ref<Engine::GameObject> screen;
        MenuPlayer::Screen screenKind = MenuPlayer::Screen::None;
        double screenTime = 0.0;
        RunEvent::Answer answer = RunEvent::Answer::None;
        double answerTime = 0.0;
    };

    void OnSceneChanged(Engine::Scene& scene);
    void StartLevel(Engine::Scene& scene);
    void CloseLevel();
    // Passes a fact of the level under way on to the observer, and follows the level by it.
    void OnFact(const Quenwick::Velmora::Managers::LevelFact& fact);
    void EndLevel(int rank);
    void OnScreenOpen(Engine::GameObject& screen);
    void AnswerScreen();
    // Claim after a win; after a loss retry the level's first play and skip its retry.
    RunEvent::Answer WantedAnswer() const;
    // Stops the run with `problem` when the current phase has lasted longer than a level ever could.
    void CheckStall();
    void Stall(std::string problem);
    RunEvent MakeEvent(RunEvent::Kind kind) const;
    void ReportStatus();
    double LevelTime() const;
    int StoredBalance() const;

    Quenwick::Velmora::GameRuntime& game_;
    Engine::Runtime& runtime_;
    RunObserver& observer_;
    DriverSettings settings_;
    Phase phase_ = Phase::Booting;
    int levelsPlayed_ = 0;
    // When the current non-level scene (the boot scene) became active.
    std::chrono::steady_clock::time_point bootStart_ = std::chrono::steady_clock::now();
    float lastFrameSeconds_ = FrameSeconds;
    std::string problem_;
    Level level_;
    Engine::Ref<Quenwick::Velmora::Player::PlayerController> runner_;
    Engine::Ref<Quenwick::Velmora::AI::FollowerAI> chaser_;
};

} // namespace Velmora::App
