// The race opponent's speed drift, its reactions to the runner's bump and to a spank, and its end at
// the finish: the run-out into the show, or the stop at the closed gate.
#include "game/AI/AIController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenEngine.h"
#include "game/AI/AIAnimator.h"
#include "game/Core/LayerManager.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Managers/LevelManager.h"

namespace {

// Units per second per second, towards the cruising speed from either side.
constexpr float DriftRate = 4.0f;
constexpr float BumpSpeedFactor = 0.7f;
constexpr float SpankSpeedFactor = 1.3f;
constexpr float RunOutPastFinish = 10.0f;
constexpr float RunOutSpeed = 20.0f;
constexpr float RunOutTurnSeconds = 1.0f;

} // namespace

void AIController::Describe(Engine::TypeBuilder<AIController>& type) {
    type.Name("AIController")
        .Field("defaultSpeed", &AIController::defaultSpeed)
        .Field("spankTarget", &AIController::spankTarget)
        .Field("aiAnimator", &AIController::aiAnimator, Engine::Required)
        // Its spline follower runs it and its body stops at the finish, where the show plays its
        // animator.
        .Needs<Engine::SplineFollower>()
        .Needs<Engine::Rigidbody>()
        .Needs<Engine::Animator>();
}

void AIController::ApplySpank() {
    gameObject().SetLayer(LayerManager::AI);
    Boost();
    aiAnimator->AddForceToAss();
}

Engine::Transform* AIController::GetSpankTarget() const {
    return spankTarget.Get();
}

void AIController::ReachPostLevel(Quenwick::Velmor::Environment::PostLevel::FinishLine& finishLine, int rank,
                                  Engine::GameObject& animator) {
    isEndLevel = true;
    GetComponent<Engine::Rigidbody>()->SetKinematic(true);
    splineFollower->SetEnabled(false);
    const Engine::Vector3 end = finishLine.transform().position() + Engine::Math::Forward * RunOutPastFinish;
    Engine::GameObject* handedOver = &animator;
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    // Stepped with physics like the follower it takes over from, yet at 20 units per real second
    // whatever the time scale, as the runner's own run-out is.
    moveTweener = tweens.Move(transform(), end, RunOutSpeed)
                      .SetSpeedBased()
                      .SetEase(Engine::Ease::Linear)
                      .SetUpdate(Engine::UpdateMode::PhysicsUnscaled)
                      .OnComplete([this, rank, handedOver] { PlayPostLevelAnimations(rank, *handedOver); });
    turnTweener = tweens.LookAt(transform(), end, RunOutTurnSeconds);
}

void AIController::PlayPostLevelAnimations(int rank, Engine::GameObject& animator) {
    if (speed == 0.0f)
        return;
    // A run-out shorter than 20 units ends inside the turn, which would go on swinging the opponent
    // towards its run-out point after it has been set to face straight ahead.
    turnTweener.Kill();
    transform().SetEulerAngles(Engine::Vector3(0.0f));
    Quenwick::Velmora::Managers::LevelManager::Instance()->PlayerReachFinishLine(rank, animator);
}

void AIController::Stop() {
    stopped = true;
    moveTweener.Kill();
    splineFollower->SetEnabled(false);
    splineFollower->SetFollowSpeed(0.0f);
}

void AIController::OnStart() {
    splineFollower = GetComponent<Engine::SplineFollower>();
    speed = splineFollower->followSpeed();
}

void AIController::OnPhysicsStep() {
    if (stopped) {
        SetSpeed(0.0f);
        return;
    }
    DriftToDefaultSpeed();
}

void AIController::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().CompareLayer(LayerManager::PlayerLayer) && !isEndLevel)
        HitToBody(other.transform());
}

void AIController::DriftToDefaultSpeed() {
    // Both directions run in every step, so a rise that would pass the cruising speed is taken back
    // at once: from below the speed settles just under it rather than on it.
    const float change = DriftRate * time().fixedDeltaTime();
    if (speed < defaultSpeed)
        SetSpeed(speed + change);
    if (speed > defaultSpeed)
        SetSpeed(speed - change);
}

void AIController::HitToBody(const Engine::Transform& hitter) {
    const bool isLeft = hitter.position().x > transform().position().x;
    aiAnimator->PlayHitBodyAnimation(isLeft);
    ReduceSpeed();
}

void AIController::ReduceSpeed() {
    SetSpeed(speed * BumpSpeedFactor);
}

void AIController::Boost() {
    SetSpeed(speed * SpankSpeedFactor);
}

void AIController::SetSpeed(float value) {
    speed = value;
    splineFollower->SetFollowSpeed(speed);
}
