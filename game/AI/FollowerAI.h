// FollowerAI: the chaser that runs behind the runner for the whole level. It decides nothing by
// itself: it follows her at an offset that shrinks each time she is thrown off balance, runs her down
// when she is too slow or it is already too close (handing the loss to the level manager), and runs
// up to the finish line when she crosses it.
//
// Its type runs before the runner's: both react to the hub's unbalance event, subscribed before
// their first frame, and the chaser must read her speed before her own de-boost lowers it, or a
// single hit at the normal speed would always start the catch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class Animator;
} // namespace Engine

namespace Quenwick::Velmor::Environment::PostLevel {
class FinishLine;
} // namespace Quenwick::Velmor::Environment::PostLevel

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

namespace Quenwick::Velmora::AI {

class FollowerAI : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -100;

    enum class State {
        PreLevel = 0,
        FarFromPlayer = 1,
        CloseToPlayer = 2,
        TooCloseToPlayer = 3,
        GoingToCatchPlayer = 4,
        CatchPlayer = 5,
        PostLevel = 6,
    };

    // Runs to 1 unit before `finishLine`'s position at 2/3 of the chaser's speed (units per second),
    // also while the game is paused. From the normal run it first jumps to 25 units behind the runner
    // and takes 1.25 x her speed; from a close state it keeps its place and its last measured speed.
    // Ignored once its catch has started.
    void PlayPostLevelAnimations(Quenwick::Velmor::Environment::PostLevel::FinishLine& finishLine);

    State GetState() const { return state; }
    // The state's name as the code spells it ("FarFromPlayer"), for the level's record.
    static std::string_view StateName(State state);
    // Forward speed along world z in units per second, as last measured or set.
    float GetSpeed() const { return speed; }
    // The point it follows, relative to the runner's position.
    Engine::Vector3 GetOffsetToPlayer() const { return offsetToPlayer; }

    static void Describe(Engine::TypeBuilder<FollowerAI>& type);

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    static const int AnimatorSpeedId;

    // Every change of state goes through here, so that the level's record hears of each one.
    void SetState(State next);
    void InitializePreLevel();
    void InitializeStartOffset();
    void OnPreLevelFinished();
    bool IsFollowing() const;
    bool IsCatching() const;
    void Move();
    void UpdateAnimationSpeed();
    void OnPlayerUnbalanced();
    void ComeClose(float playerSpeed);
    void CatchPlayer();
    void PlayCatchAnimations();
    void StartFinalLunge();

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> preLevelEmoji;
    Engine::Ref<Quenwick::Velmora::Player::PlayerController> player;
    Engine::Vector3 offsetToPlayer{0.0f};
    float speed = 0.0f;
    Engine::Vector3 startOffsetToPlayer{0.0f};
    State state = State::PreLevel;
};

} // namespace Quenwick::Velmora::AI
