// The runner's animator parameters, her jump arc and the spank wobble.
#include "game/Player/RunnerAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenEngine.h"
#include "game/Player/PlayerController.h"

#include <fmt/format.h>

namespace Quenwick::Velmora::Player {

namespace {

// A jump of `jumpLength` is made at this speed; faster or slower jumps cover proportionally more or less.
constexpr float JumpLengthSpeed = 40.0f;
// Longer than any jump she makes; a longer one would hold her in the air while the level waits.
constexpr float MaxJumpSeconds = 10.0f;
// The pose every wobble starts from, and how it swings back.
const Engine::Vector3 WobbleStartPose{0.0f, 0.0f, 120.0f};
constexpr float WobbleDuration = 3.0f;
constexpr int WobbleVibrato = 10;
constexpr float WobbleElasticity = 1.0f;
constexpr float SplashedSeconds = 4.0f;

} // namespace

void RunnerAnimation::Describe(Engine::TypeBuilder<RunnerAnimation>& type) {
    type.Name("RunnerAnimation")
        .Field("animator", &RunnerAnimation::animator, Engine::Required)
        .Field("playerController", &RunnerAnimation::playerController, Engine::Required)
        .Field("jumpSpeed", &RunnerAnimation::jumpSpeed, Engine::NonNegative.AtMost(MaxJumpSeconds))
        .Field("jumpLength", &RunnerAnimation::jumpLength, Engine::NonNegative)
        .Field("jumpHeight", &RunnerAnimation::jumpHeight,
               Engine::NonNegative.AtMost(Engine::Collider::MaxExtent))
        .Field("assRigidbodies", &RunnerAnimation::assRigidbodies, Engine::Required)
        .Field("spankForce", &RunnerAnimation::spankForce)
        .Method("PlayIdleAnimation", &RunnerAnimation::PlayIdleAnimation)
        .Check(&RunnerAnimation::CheckDesignerValues);
}

// A jump at her fastest covers jumpLength x 50 / 40 in jumpSpeed seconds; faster than her run, it
// could carry her over a volume on the track between two physics steps.
std::string RunnerAnimation::CheckDesignerValues() const {
    const float fastestRun = static_cast<float>(PlayerController::SpeedStage::Super);
    if (jumpLength * fastestRun / JumpLengthSpeed > fastestRun * jumpSpeed)
        return fmt::format(
            "a jump of jumpLength {} in jumpSpeed {} s covers ground faster than her fastest run; "
            "jumpLength is at most {} x jumpSpeed",
            jumpLength, jumpSpeed, JumpLengthSpeed);
    return {};
}

void RunnerAnimation::PlayJumpAnimation(Engine::Delegate<> onComplete) {
    Engine::Transform& runner = playerController->transform();
    const float length = playerController->Speed() / JumpLengthSpeed * jumpLength;
    const Engine::Vector3 end = runner.position() + Engine::Vector3(0.0f, 0.0f, length);
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    animationSequence = tweens.NewSequence();
    animationSequence.Append(tweens.Jump(runner, end, jumpHeight, 1, jumpSpeed).SetEase(Engine::Ease::Linear))
        .OnComplete([this, onComplete] {
            onComplete();
            AddForceToAss();
        });
}

void RunnerAnimation::PlayHitBodyAnimation(bool isLeft) {
    animator->SetBool(IsLeftId, isLeft);
    animator->SetTrigger(HitToBodyId);
}

void RunnerAnimation::PlayHitHeadAnimation(bool isLeft) {
    animator->SetBool(IsLeftId, isLeft);
    animator->SetTrigger(HitToHeadId);
}

void RunnerAnimation::PlayHitBackAnimation() {
    animator->SetTrigger(HitToBackId);
}

void RunnerAnimation::AddForceToAss() {
    for (const Engine::Ref<Engine::Rigidbody>& body : assRigidbodies)
        Wobble(*body);
}

void RunnerAnimation::PlayRunWithWaterSplashed() {
    animator->SetBool(SplashedId, true);
    StartRoutine(DisableAfter(SplashedSeconds));
}

void RunnerAnimation::PlayLoseAnimation() {
    animator->SetTrigger("CatchByAI");
}

void RunnerAnimation::PlayerReachFinishLine() {
    animator->SetApplyRootMotion(true);
}

void RunnerAnimation::PlayPostLevelHug() {
    animator->SetTrigger("Hug");
}

void RunnerAnimation::PlayIdleAnimation() {
    isIdle = true;
    animator->SetFloat(SpeedId, 1.0f);
    animator->SetBool("Idle", true);
}

void RunnerAnimation::OnPhysicsStep() {
    if (!isIdle)
        UpdateAnimatorParameters();
}

void RunnerAnimation::UpdateAnimatorParameters() {
    animator->SetBool(IsJumpingId, playerController->IsJumping());
    animator->SetFloat(SpeedId, SpeedParameter(playerController->Speed()));
}

float RunnerAnimation::SpeedParameter(float runnerSpeed) {
    // A caught runner is held at exactly the Low speed and is dragged rather than running, so from
    // there down the clip plays at half the rate of a run just above it.
    return runnerSpeed > 20.0f ? runnerSpeed / 20.0f : runnerSpeed / 40.0f;
}

void RunnerAnimation::Wobble(Engine::Rigidbody& body) {
    // Only the transform swings; the body is not pushed. A wobble still running starts over.
    Engine::Transform& target = body.transform();
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    tweens.KillTarget(target);
    target.SetLocalEulerAngles(WobbleStartPose);
    tweens.PunchRotation(target, Engine::Vector3(0.0f, spankForce, 0.0f), WobbleDuration, WobbleVibrato,
                         WobbleElasticity);
}

Engine::Routine RunnerAnimation::DisableAfter(float delay) {
    co_await Engine::WaitSeconds{delay};
    animator->SetBool(SplashedId, false);
}

} // namespace Quenwick::Velmora::Player
