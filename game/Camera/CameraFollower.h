// CameraFollower: the rig that carries the level's camera. It follows the runner in the physics step,
// plays the 3-second intro (a half turn about her that swings back into the follow position) before
// the player gets control, and switches to a fixed front view of her once she is caught. Both moves
// turn about a temporary pivot object named "RotateCenter".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {
class Rigidbody;
} // namespace Engine

namespace Quenwick::Corvane {

class CameraFollower : public Engine::Component {
public:
    // The live rig; the newest one wins.
    static const Engine::Ref<CameraFollower>& Instance() { return instance; }

    // What the rig follows and turns about; it follows nothing until one is set.
    void SetTarget(Engine::Transform* value) { target = Engine::Ref<Engine::Transform>(value); }

    // Plays the intro and calls `onComplete` (if any) once, 3 s later, when following has resumed
    // with the rig at the target's position + `offset`. A lose view started meanwhile stays: the
    // intro then only ends, without resuming the following.
    void PlayPreLevelMove(Engine::Delegate<> onComplete = {});
    // Turns, over 1 s, to a view from 3 units above and 12 ahead of the target's current position,
    // looking back at her, and stops following for the rest of the level.
    void PlayLoseCamera();

    bool CanFollow() const { return canFollow; }

    static void Describe(Engine::TypeBuilder<CameraFollower>& type);

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void Follow();
    Engine::GameObject& CreatePivot();
    void OnPreLevelMoveComplete(Engine::GameObject& pivot, const Engine::Delegate<>& onComplete);

    static thread_local Engine::Ref<CameraFollower> instance;

    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 offset{0.0f};
    float speed = 0.0f;
    Engine::Vector3 preLevelOffset{0.0f};
    bool canFollow = true;
    // The lose view has started; it lasts for the rest of the level.
    bool inLoseView = false;
    // Designers set these; the rig moves by its transform alone.
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Rigidbody> targetRigidbody;
};

} // namespace Quenwick::Corvane
