// The fat man acts at most once: the first runner entry or the first solid contact while it is idle
// decides its fate for the rest of the level.
#include "game/FatMan/HuggerFatMan.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenEngine.h"
#include "game/Core/LayerManager.h"
#include "game/FatMan/Data.h"
#include "game/Managers/LevelManager.h"
#include "game/Obstacles/ContactBody.h"
#include "game/Obstacles/RagDoll.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::FatMan {

namespace {

constexpr float RagDollLifetime = 16.0f;
constexpr float PushTurnDuration = 0.25f;
constexpr float PushTurnYaw = 90.0f;
// A runner speed of 8 becomes 8 * 0.125 = 1 on the animator, and a speed of 4 becomes 0.5.
constexpr float RunnerSpeedToAnimationSpeed = 0.125f;

} // namespace

void HuggerFatMan::Describe(Engine::TypeBuilder<HuggerFatMan>& type) {
    type.Name("HuggerFatMan")
        .Field("type", &HuggerFatMan::type)
        .Field("data", &HuggerFatMan::data, Engine::Required)
        .Field("animator", &HuggerFatMan::animator, Engine::Required)
        .Field("shapeTransform", &HuggerFatMan::shapeTransform, Engine::Required)
        .Field("hugPoint", &HuggerFatMan::hugPoint);
}

void HuggerFatMan::OnChildTriggerEnterHandler(Core::ChildTrigger::ChildTrigger& sender,
                                              Engine::Collider& other, const std::string& customParameter) {
    (void)sender;
    // The layer test runs first, so the runner is looked up only for a collider on her layer. An
    // entry made while she is jumping changes no state, so a later entry can still set him off.
    if (!other.gameObject().CompareLayer(LayerManager::PlayerLayer) || !CanTackleOrHug(Runner()))
        return;
    // The comparison is exact: "left", an empty tag or a misspelling all act to the right.
    const bool left = customParameter == "Left";
    if (type == Type::Push)
        Push(left);
    else
        Tackle(left);
}

void HuggerFatMan::OnChildTriggerExitHandler(Core::ChildTrigger::ChildTrigger& sender,
                                             Engine::Collider& other, const std::string& customParameter) {
    (void)sender;
    (void)other;
    (void)customParameter;
}

void HuggerFatMan::OnStart() {
    StartRoutine(ChangeAnimatorRandNumberLoop());
}

void HuggerFatMan::OnContactBegin(const Engine::Contact& contact) {
    // Once it has tackled or pushed it stands its ground.
    if (state != State::Idle)
        return;
    // This comes before the layer test, so a solid contact with scenery topples him too; only one
    // with the runner goes on to the body hit.
    RagDoll();
    const Engine::GameObject& other = Obstacles::ContactBodyObject(contact);
    if (!other.CompareLayer(LayerManager::PlayerLayer))
        return;
    Runner().HitToBody(transform());
    log().Info("{}     {}", other.name(), gameObject().name());
}

// Picks a number at once and then once a second, through tackling and pushing as well. The state
// is read again only after each wait, and RagDoll ends the loop.
Engine::Routine HuggerFatMan::ChangeAnimatorRandNumberLoop() {
    while (state != State::RagDoll) {
        ChangeAnimatorRandNumber();
        co_await Engine::WaitSeconds{1.0f};
    }
}

void HuggerFatMan::ChangeAnimatorRandNumber() {
    animator->SetInteger(Data::AnimationRandomNumberId, random().Range(0, 3));
}

bool HuggerFatMan::CanTackleOrHug(const Player::PlayerController& player) const {
    return state == State::Idle && !player.IsJumping();
}

void HuggerFatMan::Tackle(bool isTackleLeft) {
    // Leaving Idle first closes both ways in: CanTackleOrHug refuses further entries and
    // OnContactBegin ignores later bumps.
    state = State::Tackling;
    Runner().HitToBody(transform());
    PlayTackleAnimation(isTackleLeft);
}

void HuggerFatMan::PlayTackleAnimation(bool isTackleLeft) {
    // Tackle calls this after the hit, so the pace comes from the runner's speed after HitToBody,
    // whereas Push reads it before HitToHead. Speed and side are set ahead of the trigger so that
    // they are in place when it is consumed.
    animator->SetFloat(Data::AnimationSpeedId, CalculateAnimationSpeed());
    animator->SetBool(Data::IsLeftId, isTackleLeft);
    animator->SetTrigger(Data::TacklingId);
}

void HuggerFatMan::Push(bool isPushingLeft) {
    state = State::Pushing;
    PlayPushAnimation(isPushingLeft);
    Runner().HitToHead(transform());
}

void HuggerFatMan::PlayPushAnimation(bool isPushingLeft) {
    // A left push turns the body to a yaw of -90, a right one to +90. IsLeft is not set here, so
    // the side shows only in this turn.
    const Engine::Vector3 facing(0.0f, isPushingLeft ? -PushTurnYaw : PushTurnYaw, 0.0f);
    Engine::TweenEngine::Of(runtime()).LocalRotate(*shapeTransform, facing, PushTurnDuration);
    animator->SetTrigger(Data::PushingId);
    animator->SetFloat(Data::AnimationSpeedId, CalculateAnimationSpeed());
}

float HuggerFatMan::CalculateAnimationSpeed() {
    return Runner().Speed() * RunnerSpeedToAnimationSpeed;
}

void HuggerFatMan::RagDoll() {
    state = State::RagDoll;
    // The ragdoll is spawned before the object is destroyed because it is placed from this
    // object's shapeTransform.
    Obstacles::SpawnRagDoll(*this, data ? data->RagDollPrefab() : nullptr, *shapeTransform, RagDollLifetime);
    runtime().Destroy(gameObject());
}

Player::PlayerController& HuggerFatMan::Runner() {
    return *Managers::LevelManager::Instance()->Player();
}

} // namespace Quenwick::Velmora::FatMan
