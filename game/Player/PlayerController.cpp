// The runner's steering, forward motion, speed stages, hits and the two ways her run ends: caught by
// the chaser or running out past the finish line.
#include "game/Player/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenEngine.h"
#include "game/Core/GameEvents.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/RunnerAnimation.h"
#include "game/Utilities/Sound/SoundManager.h"

#include <cmath>
#include <fmt/format.h>

namespace Quenwick::Velmora::Player {

namespace {

using Engine::Vector3;
using SpeedStage = PlayerController::SpeedStage;
using Managers::LevelFact;

constexpr float SpeedOf(SpeedStage stage) {
    return static_cast<float>(stage);
}

// Within this of the normal speed, the drift snaps to it.
constexpr float NormalSpeedSnap = 0.25f;
// A drift step at most as large as the gap between two stages keeps her speed between Low and High,
// however it swings; a larger one could swing it below zero and back for ever.
constexpr float MaxAcceleration =
    (SpeedOf(SpeedStage::Normal) - SpeedOf(SpeedStage::Low)) / Engine::Time::PhysicsStep;
// A side push lasts this many seconds.
constexpr float SidePushDuration = 0.25f;
// Where the boost and de-boost particles appear, above her position.
const Vector3 ParticleOffset{0.0f, 6.0f, 0.0f};
// The catch carries her this far ahead of the chaser's catch point.
const Vector3 CatchLead{0.0f, 0.0f, 2.0f};
// The run-out ends this far past the finish line.
const Vector3 RunOutPastFinish{0.0f, 0.0f, 10.0f};

// Steering yaw in degrees per unit of side distance to the target, and its bound either way.
constexpr float YawPerUnit = 15.0f;
constexpr float MaxYaw = 40.0f;
// The target must be farther than this, and she faster than the minimum, for her to turn towards it.
constexpr float MinSteeringDistance = 1.5f;
constexpr float MinSteeringSpeed = 0.5f;

// Stateless, so that the hub can hold it without holding the runner.
void PlayUnbalanceSound() {
    Utilities::Sound::SoundManager::Instance()->PlaySound("death", 0);
}

Engine::TweenEngine& Tweens(const Engine::Component& component) {
    return Engine::TweenEngine::Of(component.runtime());
}

} // namespace

void PlayerController::Describe(Engine::TypeBuilder<PlayerController>& type) {
    // Order 0, after the chaser's lower order: its unbalance reaction must read her speed before her
    // own de-boost, which she subscribes to the hub in the same before-first-frame pass.
    type.Name("PlayerController")
        .Order(0)
        .Field("runnerAnimation", &PlayerController::runnerAnimation, Engine::Required)
        .Field("spankTarget", &PlayerController::spankTarget)
        .Field("curve", &PlayerController::curve)
        .Field("maxHorizontalSpeed", &PlayerController::maxHorizontalSpeed, Engine::NonNegative)
        .Field("moveSensitivity", &PlayerController::moveSensitivity)
        .Field("minSidePositionLimit", &PlayerController::minSidePositionLimit)
        .Field("maxSidePositionLimit", &PlayerController::maxSidePositionLimit)
        .Field("acceleration", &PlayerController::acceleration, Engine::NonNegative.AtMost(MaxAcceleration))
        .Field("boostParticle", &PlayerController::boostParticle, Engine::Required)
        .Field("deBoostParticle", &PlayerController::deBoostParticle, Engine::Required)
        .Method("PlayPostLevelHug", &PlayerController::PlayPostLevelHug)
        // Her body runs her, her collider meets the track, and her animator plays her part of the
        // finish show.
        .Needs<Engine::Rigidbody>()
        .Needs<Engine::Collider>()
        .Needs<Engine::Animator>()
        .Check(&PlayerController::CheckDesignerValues);
}

std::string PlayerController::CheckDesignerValues() const {
    if (minSidePositionLimit > maxSidePositionLimit)
        return fmt::format("minSidePositionLimit {} is greater than maxSidePositionLimit {}",
                           minSidePositionLimit, maxSidePositionLimit);
    return {};
}

void PlayerController::SetMousePosition() {
    startMousePosition = input().pointerPosition();
    targetHorizontalPosition = transform().position();
}

void PlayerController::ClampHorizontalPosition() {
    Vector3 position = transform().position();
    position.x = Engine::Math::Clamp(position.x, minSidePositionLimit, maxSidePositionLimit);
    transform().SetPosition(position);
}

void PlayerController::SetNormalSpeed() {
    SetStage(SpeedStage::Normal);
    OnNormalSpeed.Raise();
}

void PlayerController::Boost() {
    if (speedStage == SpeedStage::Super) {
        TellSpeedChange(LevelFact::Kind::Boost, false);
        return;
    }
    ++boostCounter;
    if (boostCounter > 5 && speed > SpeedOf(SpeedStage::Normal)) {
        // Only the first boost to reach Super since the last de-boost cheers.
        if (boostCounter == 6)
            Utilities::Sound::SoundManager::Instance()->PlaySound("yay", 0);
        SetStage(SpeedStage::Super);
        OnMaxSpeed.Raise();
    } else if (speed >= SpeedOf(SpeedStage::Normal)) {
        SetStage(SpeedStage::High);
        OnHighSpeed.Raise();
    } else {
        SetStage(SpeedStage::Normal);
    }
    if (!IsDead())
        Managers::LevelManager::GameEvents()->PlayerBoosted();
    TellSpeedChange(LevelFact::Kind::Boost, !IsDead());
}

void PlayerController::DeBoost() {
    boostCounter = 0;
    if (speed > SpeedOf(SpeedStage::High)) {
        SetStage(SpeedStage::High);
        OnHighSpeed.Raise();
    } else if (speed > SpeedOf(SpeedStage::Normal)) {
        SetNormalSpeed();
    } else if (speed > SpeedOf(SpeedStage::Low)) {
        SetStage(SpeedStage::Low);
    }
    TellSpeedChange(LevelFact::Kind::DeBoost, false);
}

void PlayerController::PlayBoostEffect() {
    SpawnAboveHead(boostParticle);
}

void PlayerController::PlayDeBoostEffect() {
    SpawnAboveHead(deBoostParticle);
}

void PlayerController::Jump() {
    isJumping = true;
    PlayJumpAnimation();
    Tell({.kind = LevelFact::Kind::Jump});
    OnJump.Raise();
}

Engine::Transform* PlayerController::GetSpankTarget() const {
    return spankTarget.Get();
}

void PlayerController::ApplySpank() {
    Boost();
    runnerAnimation->AddForceToAss();
}

void PlayerController::WaterSplashed(const Engine::Transform& hitter) {
    HitToHead(hitter);
    runnerAnimation->PlayRunWithWaterSplashed();
}

void PlayerController::HitToBody(const Engine::Transform& hitter) {
    runnerAnimation->PlayHitBodyAnimation(IsLeft(hitter));
    TakeHit("body", hitter);
}

void PlayerController::HitToHead(const Engine::Transform& hitter) {
    runnerAnimation->PlayHitHeadAnimation(IsLeft(hitter));
    TakeHit("head", hitter);
}

void PlayerController::HitToLeg(const Engine::Transform& hitter) {
    runnerAnimation->PlayHitBackAnimation();
    TakeHit("leg", hitter);
}

void PlayerController::MovePlayerToSide(const Engine::Transform& hitter, float moveAmount) {
    if (!CanMove())
        return;
    TellHit("push", hitter, false);
    // Suspends her whole physics step; the body keeps its last velocity, so she runs on meanwhile.
    canMove = false;
    const float x = transform().position().x;
    const float offset = IsLeft(hitter) ? -moveAmount : moveAmount;
    Tweens(*this).LocalMoveX(transform(), x + offset, SidePushDuration).OnComplete([this] {
        OnSidePushComplete();
    });
}

void PlayerController::CatchByAI(Engine::Vector3 catchPosition, float catchDuration) {
    isDead = true;
    canMove = false;
    speed = SpeedOf(SpeedStage::Low);
    StopBody();
    Tweens(*this).Move(transform(), catchPosition + CatchLead, catchDuration).SetEase(Engine::Ease::Linear);
}

void PlayerController::PlayCatchAnimation() {
    runnerAnimation->PlayLoseAnimation();
    Tell({.kind = LevelFact::Kind::CatchEnd});
}

void PlayerController::ReachPostLevel(Velmor::Environment::PostLevel::FinishLine& finishLine, int rank,
                                      Engine::GameObject& animator) {
    if (HasLeftTheRun())
        return;
    SetCanControl(false);
    canMove = false;
    rigidbody->SetKinematic(true);
    const Vector3 target = finishLine.transform().position() + RunOutPastFinish;
    // Her own object is handed over, so it outlives the tween, which dies with her transform.
    Engine::GameObject* handedOver = &animator;
    Engine::TweenEngine& tweens = Tweens(*this);
    // In the physics step, so that the finish's volumes see her where the tween puts her; in real
    // time, so that a slowed game does not slow her run-out.
    tweens.Move(transform(), target, speed * 2.0f / 3.0f)
        .SetSpeedBased()
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::UpdateMode::PhysicsUnscaled)
        .OnComplete([this, rank, handedOver] { PlayPostLevelAnimations(rank, *handedOver); });
    runOutTurn = tweens.LookAt(transform(), target, 1.0f);
}

void PlayerController::PlayPostLevelAnimations(int rank, Engine::GameObject& animator) {
    // A run-out shorter than its 1-second turn, as from off the centre of the line, would otherwise
    // go on turning her after she has been set to face straight ahead.
    runOutTurn.Kill();
    transform().SetEulerAngles(Vector3(0.0f));
    runnerAnimation->PlayerReachFinishLine();
    Managers::LevelManager::Instance()->PlayerReachFinishLine(rank, animator);
    speed = 0.0f;
    StopBody();
    SetEnabled(false);
}

void PlayerController::PlayPostLevelHug() {
    runnerAnimation->PlayPostLevelHug();
}

void PlayerController::OnStart() {
    rigidbody = GetComponent<Engine::Rigidbody>();
    // From here on the field holds world units per pixel.
    moveSensitivity /= static_cast<float>(input().screenWidth());
    speed = SpeedOf(SpeedStage::Normal);
    targetSpeed = speed;
    finishLine = FindObjectOfType<Velmor::Environment::PostLevel::FinishLine>();
    startDistanceToFinish = glm::distance(transform().position(), finishLine->transform().position());
    SubscribeGameEvents();
}

void PlayerController::OnFrame() {
    CalculateDistanceToFinish();
    if (CanControl() && CanMove())
        SetPositionOnClickDown();
}

void PlayerController::OnPhysicsStep() {
    // While pushed, caught or finished the body keeps whatever velocity it was last given.
    if (!CanMove())
        return;
    if (CanControl())
        MoveHorizontal();
    UpdateSpeed();
    MoveToward();
    RotatePlayer();
    ClampHorizontalPosition();
}

void PlayerController::SubscribeGameEvents() {
    Managers::GameEvents& hub = *Managers::LevelManager::GameEvents();
    hub.OnPlayerUnbalanced += Engine::Delegate<>::Bind<&PlayerController::DeBoost>(this);
    hub.OnPlayerUnbalanced += Engine::Delegate<>::Function(&PlayUnbalanceSound);
}

void PlayerController::CalculateDistanceToFinish() {
    const float distance = glm::distance(transform().position(), finishLine->transform().position());
    OnprogressChanged.Raise((startDistanceToFinish - distance) / startDistanceToFinish);
}

void PlayerController::SetPositionOnClickDown() {
    if (input().pointerPressed())
        SetMousePosition();
}

void PlayerController::MoveHorizontal() {
    // The steps of the frame in which the button went down keep her still: the drag reference is
    // only taken in that frame's OnFrame, after them.
    if (!input().pointerHeld() || input().pointerPressed())
        return;
    const Vector3 position = transform().position();
    const Vector3 target = CalculateHorizontalDirection();
    CalculateHorizontalDistance(position, target);
    horizontalSpeed = Engine::Math::Clamp(speed / 10.0f, 0.0f, maxHorizontalSpeed);
    const float x = Engine::Math::Lerp(position.x, target.x, time().fixedDeltaTime() * horizontalSpeed);
    transform().SetPosition({x, position.y, position.z});
}

void PlayerController::CalculateHorizontalDistance(const Engine::Vector3& player,
                                                   const Engine::Vector3& target) {
    distanceFromHorizontalTarget = glm::distance(player, target);
}

void PlayerController::MoveToward() {
    rigidbody->SetVelocity(Engine::Math::Forward * speed);
}

void PlayerController::RotatePlayer() {
    const Vector3 target = IsSteering() ? CalculateRotation() : Vector3(0.0f);
    rotation = Engine::Math::Lerp(rotation, target, time().fixedDeltaTime() * speed / 8.5f);
    transform().SetEulerAngles(rotation);
}

Engine::Vector3 PlayerController::CalculateRotation() const {
    // Only the yaw steers; pitch and roll are held where they are.
    const Vector3 current = transform().eulerAngles();
    const float yaw = Engine::Math::Clamp(CalculateHorizontalRotation() * YawPerUnit, -MaxYaw, MaxYaw);
    return {current.x, yaw, current.z};
}

float PlayerController::CalculateHorizontalRotation() const {
    return CalculateHorizontalDirection().x - transform().position().x;
}

Engine::Vector3 PlayerController::CalculateHorizontalDirection() const {
    const float delta = input().pointerPosition().x - startMousePosition.x;
    const float gain = std::abs(curve.Evaluate(delta));
    const Vector3 position = transform().position();
    return {targetHorizontalPosition.x + delta * moveSensitivity * gain, position.y, position.z};
}

bool PlayerController::IsSteering() const {
    return input().pointerHeld() && speed > MinSteeringSpeed &&
           distanceFromHorizontalTarget > MinSteeringDistance;
}

void PlayerController::UpdateSpeed() {
    const float step = acceleration * time().fixedDeltaTime();
    if (std::abs(speed - SpeedOf(SpeedStage::Normal)) < NormalSpeedSnap) {
        SetNormalSpeed();
    } else if (speed > SpeedOf(SpeedStage::High)) {
        // Above High she slows at twice the rate, and stays Super until she is down to High.
        speed -= 2.0f * step;
    } else if (speed > SpeedOf(SpeedStage::Normal)) {
        speed -= step;
        if (speedStage == SpeedStage::Super) {
            speedStage = SpeedStage::High;
            OnHighSpeed.Raise();
        }
    } else {
        speed += step;
    }
}

void PlayerController::SetStage(SpeedStage stage) {
    speedStage = stage;
    speed = SpeedOf(stage);
}

void PlayerController::SpawnAboveHead(const Engine::Ref<Engine::Template>& particle) {
    // The copy keeps the template's local pose under her; its rotation, the template's own, becomes
    // the copy's world rotation.
    Engine::Transform& copy = Engine::Instantiate(*particle, &gameObject()).transform();
    copy.SetRotation(copy.localRotation());
    copy.SetPosition(transform().position() + ParticleOffset);
}

bool PlayerController::IsLeft(const Engine::Transform& hitter) const {
    return hitter.position().x > transform().position().x;
}

void PlayerController::TakeHit(std::string_view kind, const Engine::Transform& hitter) {
    TellHit(kind, hitter, !IsDead());
    // The de-boost that the unbalance brings through the hub is the hitter's doing.
    const Managers::LevelRecord::Cause cause(runtime(), "hit", hitter.gameObject());
    PlayerUnbalance();
}

void PlayerController::PlayerUnbalance() {
    if (IsDead())
        return;
    Managers::LevelManager::GameEvents()->PlayerUnbalanced();
    PlayDeBoostEffect();
}

void PlayerController::PlayJumpAnimation() {
    runnerAnimation->PlayJumpAnimation(Engine::Delegate<>::Bind<&PlayerController::OnStopJumping>(this));
}

void PlayerController::OnStopJumping() {
    isJumping = false;
    Tell({.kind = LevelFact::Kind::Land});
    OnLand.Raise();
}

void PlayerController::OnSidePushComplete() {
    // A catch or a finish during the push has taken her out of the run for good.
    canMove = !HasLeftTheRun();
}

bool PlayerController::HasLeftTheRun() const {
    return rigidbody->isKinematic();
}

void PlayerController::TellSpeedChange(Managers::LevelFact::Kind kind, bool counted) {
    Tell({.kind = kind, .speed = speed, .counted = counted});
}

void PlayerController::TellHit(std::string_view kind, const Engine::Transform& hitter, bool unbalanced) {
    Tell({.kind = LevelFact::Kind::Hit,
          .by = &hitter.gameObject(),
          .hit = kind,
          .speed = speed,
          .unbalanced = unbalanced});
}

void PlayerController::Tell(Managers::LevelFact fact) {
    fact.subject = &gameObject();
    Managers::LevelRecord::Tell(runtime(), fact);
}

void PlayerController::StopBody() {
    rigidbody->SetKinematic(true);
    rigidbody->SetVelocity(Vector3(0.0f));
}

} // namespace Quenwick::Velmora::Player
