// AIController: a race opponent. It runs along its designer-built spline at a speed that drifts back
// to a cruising speed after every disturbance (a bump from the runner slows it, a spank boosts it).
// At the finish it is ranked like the runner, runs out past the line and joins the post-level show;
// one that arrives after the gate has closed is stopped where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class AIAnimator;

namespace Engine {
class Collider;
class GameObject;
class SplineFollower;
class Transform;
} // namespace Engine

namespace Quenwick::Velmor::Environment::PostLevel {
class FinishLine;
} // namespace Quenwick::Velmor::Environment::PostLevel

class AIController : public Engine::Component {
public:
    // Units per second along the spline; it keeps feeding the animator after the run-out begins.
    float Speed() const { return speed; }

    // A spanker aimed at this opponent hit it: moves it to the AI layer, boosts it and wobbles it.
    void ApplySpank();
    // Where a spanker's hand aims and its hit particle is attached; null when designers set none.
    Engine::Transform* GetSpankTarget() const;

    // The finish line ranked the opponent, `rank` 0-based in order of arrival: it stops reacting to
    // bumps and runs to 10 units past `finishLine` at 20 units per second. `animator` is the object
    // whose collider crossed the finish trigger; it must outlive the run-out, since the show moves it.
    void ReachPostLevel(Quenwick::Velmor::Environment::PostLevel::FinishLine& finishLine, int rank,
                        Engine::GameObject& animator);
    // The end of the run-out: faces straight ahead and hands `animator` to the level manager's show
    // for `rank`. Does nothing once the speed is 0.
    void PlayPostLevelAnimations(int rank, Engine::GameObject& animator);
    // The opponent arrived after the gate closed: it halts where it is for the rest of the level, and
    // a run-out under way ends without its show.
    void Stop();

    // Set once the opponent is ranked; the finish line reads it so as to rank an opponent only once.
    bool isEndLevel = false;

    static void Describe(Engine::TypeBuilder<AIController>& type);

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void DriftToDefaultSpeed();
    void HitToBody(const Engine::Transform& hitter);
    void ReduceSpeed();
    void Boost();
    // The follower runs at whatever the opponent's speed is now.
    void SetSpeed(float value);

    float defaultSpeed = 25.0f;
    Engine::Ref<Engine::Transform> spankTarget;
    Engine::Ref<AIAnimator> aiAnimator;
    Engine::Ref<Engine::SplineFollower> splineFollower;
    float speed = 0.0f;
    Engine::Tween moveTweener;
    Engine::Tween turnTweener;
    bool stopped = false;
};
