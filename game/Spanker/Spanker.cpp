// The spanker's state follows the table of its behaviour, and the last state written wins: the
// clip's DisableSpanking and the turn back race each other, so a spank that ends before the turn
// back leaves the spanker ready for the next runner, and one that ends after it leaves it disabled.
#include "game/Spanker/Spanker.h"

#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenEngine.h"
#include "game/AI/AIController.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Obstacles/ContactBody.h"
#include "game/Obstacles/RagDoll.h"
#include "game/Player/PlayerController.h"
#include "game/Spanker/Data.h"
#include "game/Utilities/Sound/SoundManager.h"

namespace Quenwick::Velmora::Spanker {

namespace {

constexpr float RunnerSpeedToSpankSpeed = 0.125f;
// Seconds at spank speed 1; a faster runner is met by a faster turn.
constexpr float TurnDurationAtUnitSpeed = 0.3f;
constexpr float SpankYaw = 90.0f;
// Real seconds the spanker keeps facing the track after its turn, whatever the time scale.
constexpr float RotateBackDelay = 1.0f;
constexpr float RotateBackDuration = 1.5f;
constexpr float HandReachDuration = 0.1f;
constexpr float HandReleaseDuration = 0.2f;
constexpr float RagDollLifetime = 16.0f;
constexpr float RandNumberPeriod = 1.0f;
constexpr int RandNumberCount = 4;

} // namespace

thread_local Engine::Ref<Player::PlayerController> Spanker::player;

void Spanker::Describe(Engine::TypeBuilder<Spanker>& type) {
    type.Name("Spanker")
        .Field("data", &Spanker::data, Engine::Required)
        .Field("fullBodyBipedIK", &Spanker::fullBodyBipedIK, Engine::Required)
        .Field("spankerAnimator", &Spanker::spankerAnimator, Engine::Required)
        .Field("shape", &Spanker::shape, Engine::Required)
        .Field("testAI", &Spanker::testAI)
        .Method("Spank", &Spanker::Spank)
        .Method("SpankToPlayer", &Spanker::SpankToPlayer)
        .Method("DisableSpanking", &Spanker::DisableSpanking)
        .Check(&Spanker::CheckDesignerValues);
}

std::string Spanker::CheckDesignerValues() const {
    if (testAI && testAI->GetSpankTarget() == nullptr)
        return "testAI has no spankTarget for the hand and the hit particle";
    return {};
}

void Spanker::Spank() {
    state = State::Spanking;
    PlaySpankAnimation(CalculateSpankSpeed());
}

void Spanker::SpankToPlayer() {
    Engine::Transform* target = BoostSpanked();
    if (Utilities::Sound::SoundManager::Instance())
        Utilities::Sound::SoundManager::Instance()->PlayRandomSound(Data::SpankAudioKey);
    // Only the first spank goes to a test opponent; the next ones are the runner's again.
    if (testAI) {
        testAI->gameObject().SetLayer(LayerManager::AI);
        testAI = nullptr;
    }
    if (target == nullptr) {
        log().Error("{} spanked someone without a spank target; no hit particle and no hand",
                    gameObject().path());
        return;
    }
    PlayHitParticle(*target);
    ReachFor(*target);
}

void Spanker::DisableSpanking() {
    Engine::IkEffector* hand = &GetTargetHandEffector();
    Engine::TweenEngine::Of(runtime()).Float(
        1.0f, 0.0f, HandReleaseDuration, [hand](float weight) { hand->SetPositionWeight(weight); },
        fullBodyBipedIK.Get());
    state = State::Disable;
    spankerAnimator->SetBool(Data::IsSpankingAnimationId, false);
}

void Spanker::OnChildTriggerEnterHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                         const std::string& customParameter) {
    (void)sender;
    if (!CanSpank(other))
        return;
    spankDirection = customParameter == "Right" ? SpankDirection::Right : SpankDirection::Left;
    RotateForSpank();
    state = State::ReadyForSpanking;
}

void Spanker::OnChildTriggerExitHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                        const std::string& customParameter) {
    (void)sender;
    (void)other;
    (void)customParameter;
    if (state != State::ReadyForSpanking)
        return;
    state = State::Spanking;
    PlaySpankAnimation(CalculateSpankSpeed());
}

void Spanker::OnStart() {
    state = State::Idle;
    originalAngle = transform().eulerAngles();
    UpdatePlayerReference();
    StartRoutine(ChangeAnimatorRandNumberLoop());
}

void Spanker::OnContactBegin(const Engine::Contact& contact) {
    if (state != State::RagDoll)
        RagDoll();
    // Every runner contact hits her, also one that comes after the fall in the same step.
    if (Obstacles::ContactBodyObject(contact).CompareLayer(LayerManager::PlayerLayer) && player)
        player->HitToBody(transform());
}

// Neither the delayed turn back nor the turn that leads to it is tied to the spanker's own object.
void Spanker::OnDestroyed() {
    rotateBackCall.Kill();
    if (shape)
        Engine::TweenEngine::Of(runtime()).KillTarget(*shape);
}

void Spanker::UpdatePlayerReference() {
    const Engine::Ref<Managers::LevelManager>& manager = Managers::LevelManager::Instance();
    player = manager ? manager->Player() : nullptr;
}

Engine::Routine Spanker::ChangeAnimatorRandNumberLoop() {
    while (state != State::RagDoll) {
        ChangeAnimatorRandNumber();
        co_await Engine::WaitSeconds{RandNumberPeriod};
    }
}

void Spanker::ChangeAnimatorRandNumber() {
    spankerAnimator->SetInteger(Data::AnimationRandomNumberId, random().Range(0, RandNumberCount));
}

bool Spanker::CanSpank(const Engine::Collider& other) const {
    return state == State::Idle && other.gameObject().CompareLayer(LayerManager::PlayerLayer) && player &&
           !player->IsJumping() && !player->IsDead();
}

// A turn back still under way gives way: the body cannot face the runner and the track at once.
void Spanker::RotateForSpank() {
    const float yaw = spankDirection == SpankDirection::Right ? -SpankYaw : SpankYaw;
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    tweens.KillTarget(*shape);
    tweens.Rotate(*shape, Engine::Vector3(0.0f, yaw, 0.0f), TurnDurationAtUnitSpeed / CalculateSpankSpeed())
        .OnComplete([this] { RotateBack(); });
}

void Spanker::RotateBack() {
    rotateBackCall = Engine::TweenEngine::Of(runtime()).DelayedCall(
        RotateBackDelay,
        [this] {
            Engine::TweenEngine::Of(runtime()).Rotate(*shape, originalAngle, RotateBackDuration);
            state = State::Idle;
        },
        true);
}

float Spanker::CalculateSpankSpeed() {
    return player ? player->Speed() * RunnerSpeedToSpankSpeed : 0.0f;
}

void Spanker::PlaySpankAnimation(float speed) {
    spankerAnimator->SetFloat(Data::SpankAnimationSpeedId, speed);
    spankerAnimator->SetBool(Data::IsSpankLeftAnimationId, spankDirection == SpankDirection::Left);
    spankerAnimator->SetTrigger(Data::SpankAnimationId);
    spankerAnimator->SetBool(Data::IsSpankingAnimationId, true);
}

Engine::IkEffector& Spanker::GetTargetHandEffector() {
    return spankDirection == SpankDirection::Left ? fullBodyBipedIK->rightHandEffector()
                                                  : fullBodyBipedIK->leftHandEffector();
}

Engine::Transform* Spanker::BoostSpanked() {
    if (testAI) {
        testAI->ApplySpank();
        return testAI->GetSpankTarget();
    }
    if (!player)
        return nullptr;
    const Managers::LevelRecord::Cause cause(runtime(), "spanker", gameObject());
    player->ApplySpank();
    player->PlayBoostEffect();
    return player->GetSpankTarget();
}

void Spanker::PlayHitParticle(Engine::Transform& parent) {
    const Engine::Ref<Engine::Template> particle = data ? data->SpankParticle() : nullptr;
    if (!particle) {
        log().Warning("{} has no hit particle template; the spank shows none", gameObject().path());
        return;
    }
    Engine::Instantiate(*particle, parent.position(), parent.rotation(), &parent.gameObject());
}

void Spanker::ReachFor(Engine::Transform& target) {
    Engine::IkEffector* hand = &GetTargetHandEffector();
    hand->SetTarget(&target);
    Engine::TweenEngine::Of(runtime()).Float(
        0.0f, 1.0f, HandReachDuration, [hand](float weight) { hand->SetPositionWeight(weight); },
        fullBodyBipedIK.Get());
}

void Spanker::RagDoll() {
    state = State::RagDoll;
    SpawnRagDoll();
    // Not at once: a runner whose contact comes later in the same physics step must still hear it.
    runtime().DestroyAfterPhysicsStep(gameObject());
}

void Spanker::SpawnRagDoll() {
    Obstacles::SpawnRagDoll(*this, data ? data->RagDollPrefab() : nullptr, *shape, RagDollLifetime);
}

} // namespace Quenwick::Velmora::Spanker
