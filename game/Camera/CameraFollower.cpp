// The camera rig's follow step and its two pivot moves. Following smooths the side and height and
// keeps the distance along the track exact, so that forward running never makes the camera lag.
#include "game/Camera/CameraFollower.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenEngine.h"

namespace Quenwick::Corvane {

namespace {

constexpr const char* PivotName = "RotateCenter";
// The intro holds its turned view this long before it swings back.
constexpr float PreLevelHoldSeconds = 2.0f;
constexpr float PreLevelTurnBackSeconds = 1.0f;
constexpr float PreLevelMoveSeconds = 0.5f;
const Engine::Vector3 PreLevelTurn{-14.0f, 180.0f, 0.0f};
constexpr float LoseMoveSeconds = 1.0f;
const Engine::Vector3 LoseViewOffset{0.0f, 3.0f, -12.0f};
const Engine::Vector3 LoseViewTurn{0.0f, 180.0f, 0.0f};

} // namespace

thread_local Engine::Ref<CameraFollower> CameraFollower::instance;

void CameraFollower::Describe(Engine::TypeBuilder<CameraFollower>& type) {
    type.Name("CameraFollower")
        .Field("offset", &CameraFollower::offset)
        .Field("speed", &CameraFollower::speed)
        .Field("preLevelOffset", &CameraFollower::preLevelOffset)
        .Field("rigidbody", &CameraFollower::rigidbody)
        .Field("targetRigidbody", &CameraFollower::targetRigidbody);
}

void CameraFollower::OnCreate() {
    if (instance)
        runtime().Destroy(instance->gameObject());
    instance = this;
}

void CameraFollower::OnPhysicsStep() {
    // Until the level manager names a target there is nothing to follow.
    if (canFollow && target)
        Follow();
}

void CameraFollower::PlayPreLevelMove(Engine::Delegate<> onComplete) {
    canFollow = false;
    Engine::GameObject& pivot = CreatePivot();
    pivot.transform().SetParent(target.Get(), true);
    pivot.transform().SetLocalPosition(Engine::Vector3(0.0f));
    transform().SetPosition(target->position() + preLevelOffset);
    transform().SetParent(&pivot.transform(), true);
    pivot.transform().SetEulerAngles(pivot.transform().eulerAngles() + PreLevelTurn);

    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    const Engine::Ref<CameraFollower> self(this);
    const Engine::Ref<Engine::GameObject> pivotRef(&pivot);
    tweens
        .Rotate(pivot.transform(), Engine::Vector3(0.0f), PreLevelTurnBackSeconds,
                Engine::RotateMode::Shortest)
        .SetDelay(PreLevelHoldSeconds)
        .OnComplete([self, pivotRef, onComplete] {
            if (self && pivotRef)
                self->OnPreLevelMoveComplete(*pivotRef, onComplete);
        });
    tweens.LocalMove(transform(), offset, PreLevelMoveSeconds).SetDelay(PreLevelHoldSeconds);
}

void CameraFollower::PlayLoseCamera() {
    canFollow = false;
    inLoseView = true;
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    // The intro's swing into the follow position, if still to come, would pull the rig out of the view.
    tweens.KillTarget(transform());
    Engine::GameObject& pivot = CreatePivot();
    pivot.transform().SetPosition(target->position());
    transform().SetParent(&pivot.transform(), true);

    tweens.LocalRotate(transform(), Engine::Vector3(0.0f), LoseMoveSeconds, Engine::RotateMode::Shortest);
    tweens.LocalMove(transform(), LoseViewOffset, LoseMoveSeconds);
    tweens.Rotate(pivot.transform(), LoseViewTurn, LoseMoveSeconds, Engine::RotateMode::Shortest);
}

void CameraFollower::Follow() {
    const float k = Engine::Math::Clamp01(time().fixedDeltaTime() * speed);
    const Engine::Vector3 goal = target->position() + offset;
    const Engine::Vector3 current = transform().position();
    transform().SetPosition(Engine::Vector3(Engine::Math::Lerp(current.x, goal.x, k),
                                            Engine::Math::Lerp(current.y, goal.y, k), goal.z));
}

Engine::GameObject& CameraFollower::CreatePivot() {
    return runtime().CreateObject(PivotName);
}

void CameraFollower::OnPreLevelMoveComplete(Engine::GameObject& pivot, const Engine::Delegate<>& onComplete) {
    // A lose view has already taken the rig off this pivot, onto its own.
    if (!inLoseView) {
        transform().SetParent(nullptr, true);
        canFollow = true;
    }
    runtime().Destroy(pivot);
    if (onComplete)
        onComplete();
}

} // namespace Quenwick::Corvane
