// RunnerAnimation: drives the runner's animator from her state (speed, jumping) every physics step,
// and plays what her controller asks for: the jump arc, the hit reactions, the spank wobble, the
// splashed run, the caught pose and the finish. The animator controller that reads the parameters is
// content.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {
class Rigidbody;
} // namespace Engine

namespace Quenwick::Velmora::Player {

class PlayerController;

class RunnerAnimation : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RunnerAnimation>& type);

    // Moves her along a jump arc of `jumpSpeed` seconds, as long as `jumpLength` scaled by her speed
    // / 40, then calls `onComplete` (if any) once and wobbles. An earlier jump still in the air goes on.
    void PlayJumpAnimation(Engine::Delegate<> onComplete = {});
    // `isLeft` is set before the trigger, so the animator sees the side in the same update.
    void PlayHitBodyAnimation(bool isLeft);
    void PlayHitHeadAnimation(bool isLeft);
    void PlayHitBackAnimation();
    // Restarts the wobble of every body in `assRigidbodies` from the same pose.
    void AddForceToAss();
    // The splashed run, which ends by itself 4 s later.
    void PlayRunWithWaterSplashed();
    void PlayLoseAnimation();
    // Root motion on for the rest of the level.
    void PlayerReachFinishLine();
    void PlayPostLevelHug();
    // Stops following her state for good and shows the idle pose.
    void PlayIdleAnimation();

    void OnPhysicsStep() override;

private:
    std::string CheckDesignerValues() const;

    static constexpr int IsJumpingId = Engine::Animator::Hash("IsJumping");
    static constexpr int SpeedId = Engine::Animator::Hash("Speed");
    static constexpr int HitToHeadId = Engine::Animator::Hash("HitHead");
    static constexpr int HitToBodyId = Engine::Animator::Hash("HitBody");
    static constexpr int HitToBackId = Engine::Animator::Hash("HitBack");
    static constexpr int IsLeftId = Engine::Animator::Hash("IsLeft");
    static constexpr int SplashedId = Engine::Animator::Hash("Splashed");

    void UpdateAnimatorParameters();
    static float SpeedParameter(float runnerSpeed);
    void Wobble(Engine::Rigidbody& body);
    Engine::Routine DisableAfter(float delay);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<PlayerController> playerController;
    // Seconds a jump lasts.
    float jumpSpeed = 0.0f;
    // Track covered by a jump made at speed 40.
    float jumpLength = 0.0f;
    float jumpHeight = 0.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> assRigidbodies;
    // Wobble amplitude in degrees about each body's local y axis.
    float spankForce = 0.0f;
    bool isIdle = false;
    Engine::Sequence animationSequence;
};

} // namespace Quenwick::Velmora::Player
