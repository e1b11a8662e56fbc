// AIAnimator: feeds a race opponent's animator with its speed and plays its reactions: the hit
// reaction of a bump, and the wobble of the body parts that a spank sets shaking.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class AIController;

namespace Engine {
class Animator;
class Rigidbody;
} // namespace Engine

class AIAnimator : public Engine::Component {
public:
    // `isLeft` picks the side the hit reaction plays to; it is true when the hitter stands at a
    // greater x than the opponent.
    void PlayHitBodyAnimation(bool isLeft);
    // Every wobbling body part snaps to its spanked pose and shakes for 3 s; a wobble already under
    // way starts again from the snap.
    void AddForceToAss();

    static void Describe(Engine::TypeBuilder<AIAnimator>& type);

    void OnPhysicsStep() override;

private:
    static const int SpeedId;
    static const int HitToBodyId;
    static const int IsLeftId;

    void UpdateAnimatorParameters();

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<AIController> aiController;
    std::vector<Engine::Ref<Engine::Rigidbody>> assRigidbodies;
    float spankForce = 0.0f;
    bool isIdle = false;
};
