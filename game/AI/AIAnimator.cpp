// The race opponent's animator parameters and its bump and spank reactions.
#include "game/AI/AIAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenEngine.h"
#include "game/AI/AIController.h"

namespace {

// The speed at which the run animation plays at its own pace.
constexpr float AnimationSpeedUnit = 20.0f;
const Engine::Vector3 SpankedPose{0.0f, 0.0f, 120.0f};
constexpr float WobbleSeconds = 3.0f;
constexpr int WobbleVibrato = 10;
constexpr float WobbleElasticity = 1.0f;

} // namespace

const int AIAnimator::SpeedId = Engine::Animator::Hash("Speed");
const int AIAnimator::HitToBodyId = Engine::Animator::Hash("HitBody");
const int AIAnimator::IsLeftId = Engine::Animator::Hash("IsLeft");

void AIAnimator::Describe(Engine::TypeBuilder<AIAnimator>& type) {
    type.Name("AIAnimator")
        .Field("animator", &AIAnimator::animator, Engine::Required)
        .Field("aiController", &AIAnimator::aiController, Engine::Required)
        .Field("assRigidbodies", &AIAnimator::assRigidbodies, Engine::Required)
        .Field("spankForce", &AIAnimator::spankForce)
        .Field("isIdle", &AIAnimator::isIdle);
}

// The side is set before the trigger, so a transition that the trigger starts already finds the
// right side.
void AIAnimator::PlayHitBodyAnimation(bool isLeft) {
    animator->SetBool(IsLeftId, isLeft);
    animator->SetTrigger(HitToBodyId);
}

// No physics force is applied: the rigidbodies only lead to the transforms, whose rotation is
// tweened.
void AIAnimator::AddForceToAss() {
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    for (const Engine::Ref<Engine::Rigidbody>& body : assRigidbodies) {
        Engine::Transform& part = body->transform();
        // A wobble still running would go on writing the rotation over the pose set next.
        tweens.KillTarget(part);
        part.SetLocalEulerAngles(SpankedPose);
        // The punch is a rotation about y scaled by spankForce, so the default of 0 gives a zero
        // punch and leaves only the snap to the pose.
        tweens.PunchRotation(part, Engine::Math::Up * spankForce, WobbleSeconds, WobbleVibrato,
                             WobbleElasticity);
    }
}

// While isIdle is set, "Speed" is not written and keeps its last value; the two reactions still
// play.
void AIAnimator::OnPhysicsStep() {
    if (!isIdle)
        UpdateAnimatorParameters();
}

// The controller's default cruising speed of 25 gives 25 / 20 = 1.25; a bump there drops it to
// 17.5, which gives 0.875.
void AIAnimator::UpdateAnimatorParameters() {
    animator->SetFloat(SpeedId, aiController->Speed() / AnimationSpeedUnit);
}
