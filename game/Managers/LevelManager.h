// LevelManager: the one controller of a level scene. It makes the level's event hub, wires the runner,
// the chaser, the finish line and the camera together, counts the level's statistics, plays the
// intro before handing control to the player, and decides the single end of the level: a loss when
// the chaser catches the runner, a win with her rank when she reaches the finish.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Managers/LevelStatistics.h"

#include <memory>
#include <string>

namespace Engine {
class Template;
} // namespace Engine

namespace Quenwick::Corvane {
class CameraFollower;
} // namespace Quenwick::Corvane

namespace Quenwick::Velmor::Environment::PostLevel {
class FinishLine;
} // namespace Quenwick::Velmor::Environment::PostLevel

namespace Quenwick::Velmora::AI {
class FollowerAI;
} // namespace Quenwick::Velmora::AI

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

namespace Quenwick::Velmora::Managers {

class GameEvents;

class LevelManager : public Engine::Component {
public:
    // The live level manager; empty before a level scene is created and once its scene is gone.
    static const Engine::Ref<LevelManager>& Instance() { return instance; }
    // The hub of the current level; null before the first level manager is created. It stays the
    // hub after its level's scene has ended, until the next level's manager replaces it.
    static Managers::GameEvents* GameEvents() { return gameEvents.get(); }

    // The level's runner, found when the manager was created; null if the scene has none.
    Quenwick::Velmora::Player::PlayerController* Player() const;

    // The chaser caught the runner: she is dragged to `catchPosition` + 2 units forward over
    // `duration` seconds, the level is lost, and the lose screen opens `duration` + 2 real seconds
    // later. Does nothing once the level has ended.
    void FollowerAICatchPlayer(Engine::Vector3 catchPosition, float duration);
    // The runner crossed the finish line: sends the chaser there.
    void FollowerAIPostLevel();
    // A racer's finish move has ended. `rank` is 0-based in order of arrival; `target` is the
    // racer's own scene object, which the show moves. Starts that racer's show (rank 0 the first
    // arrival's, stage 3; otherwise stage 3 - rank); for the runner it also records the win with
    // rank + 1 and raises the hub's post-level event. The runner's arrival is ignored once the level
    // has ended.
    void PlayerReachFinishLine(int rank, Engine::GameObject& target);
    // (positive - 2 x negative actions) / possible positive actions; 0 on a level that offers none.
    float GetScoreNormal() const;

    // What the level offers (its possible positive actions) and what the player has done so far.
    const LevelStatistics& InitialStatistics() const { return initialStatistics; }
    const LevelStatistics& CurrentStatistics() const { return currentStatistics; }

    static void Describe(Engine::TypeBuilder<LevelManager>& type);

    void OnCreate() override;
    void OnStart() override;

private:
    bool InitializeSingleton();
    void FindPlayer();
    void FindFollowerAI();
    void FindFinishLine();
    void BindGameEvents();
    void InitializeMainMenu();
    void InitializeCameras();
    void InitializeLevelStatistics();
    void PlayPreLevel();
    void OnPreLevelMoveComplete();
    void OnPlayerUnbalanced();
    void OnPlayerBoosted();
    void OnPlayerProgressChange(float progress);
    void ScheduleLoseMenu(float delaySeconds);
    void Lose();
    // Records the end with `rank` (1-based, or -1 for a loss) and reports it; a win and a loss are
    // reported alike.
    void EndLevel(int rank);
    bool IsRunner(const Engine::GameObject& target) const;
    static std::string LevelName();

    static thread_local Engine::Ref<LevelManager> instance;
    static thread_local std::unique_ptr<Managers::GameEvents> gameEvents;

    Engine::Ref<Engine::Template> mainMenuPrefab;
    Engine::Ref<Engine::Template> loseMenuPrefab;
    Engine::Ref<Quenwick::Velmora::Player::PlayerController> player;
    Engine::Ref<AI::FollowerAI> followerAI;
    Engine::Ref<Quenwick::Velmor::Environment::PostLevel::FinishLine> finishLine;
    Engine::Ref<Quenwick::Corvane::CameraFollower> cameraFollower;
    LevelStatistics initialStatistics;
    LevelStatistics currentStatistics;
    // Set by whichever of a catch and the runner's arrival comes first; the other is then ignored.
    bool levelEnded = false;
};

} // namespace Quenwick::Velmora::Managers
