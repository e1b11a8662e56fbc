// Spanker: a character beside the track that turns to the runner as she passes through one of its
// child trigger volumes, spanks her when she leaves it, reaches for her with one hand and, at the
// moment its clip says the hand meets her, boosts her. Each spanker is one of the level's possible
// positive actions, which the level manager counts. Bumped into, it falls over as a ragdoll, and a
// runner who bumped it takes a body hit. Pointed at a race opponent, its next spank boosts that
// opponent instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/Core/IChildTriggerHandler.h"

#include <string>

class AIController;

namespace Engine {
class Animator;
class FullBodyBipedIK;
class IkEffector;
} // namespace Engine

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

namespace Quenwick::Velmora::Spanker {

class Data;

class Spanker : public Engine::Component, public Core::ChildTrigger::IChildTriggerHandler {
public:
    enum class State { Idle = 0, ReadyForSpanking = 1, Spanking = 2, RagDoll = 3, Disable = 4 };
    enum class SpankDirection { Right = 0, Left = 1 };

    static void Describe(Engine::TypeBuilder<Spanker>& type);
    // Names the first missing reference among data, fullBodyBipedIK, spankerAnimator and shape, or
    // a testAI without a spank target, or is empty.
    std::string CheckDesignerValues() const;

    // Clip events, registered by name. Spank starts the spank animation whatever the state;
    // SpankToPlayer is the moment the hand meets the target; DisableSpanking releases the hand and
    // leaves the spanker disabled unless the turn back comes after it.
    void Spank();
    void SpankToPlayer();
    void DisableSpanking();

    // The runner's entry, not jumping and not caught, turns an idle spanker to her; the volume's tag
    // "Right" (exactly) spanks to the right, any other to the left.
    void OnChildTriggerEnterHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                    const std::string& customParameter) override;
    // Whatever leaves a volume of a spanker that is ready starts the spank.
    void OnChildTriggerExitHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                   const std::string& customParameter) override;

    void OnStart() override;
    void OnContactBegin(const Engine::Contact& contact) override;
    void OnDestroyed() override;

private:
    static void UpdatePlayerReference();
    Engine::Routine ChangeAnimatorRandNumberLoop();
    void ChangeAnimatorRandNumber();
    bool CanSpank(const Engine::Collider& other) const;
    void RotateForSpank();
    void RotateBack();
    // The runner's speed scaled to the pace the spank clips are made for.
    static float CalculateSpankSpeed();
    void PlaySpankAnimation(float speed);
    // The hand on the far side from the spank's direction: the right hand spanks to the left.
    Engine::IkEffector& GetTargetHandEffector();
    // Boosts whoever this spank is for and returns the point on them that spanks aim at (null when
    // they have none, or when there is no one to spank).
    Engine::Transform* BoostSpanked();
    void PlayHitParticle(Engine::Transform& parent);
    void ReachFor(Engine::Transform& target);
    void RagDoll();
    void SpawnRagDoll();

    Engine::Ref<Data> data;
    Engine::Ref<Engine::FullBodyBipedIK> fullBodyBipedIK;
    Engine::Ref<Engine::Animator> spankerAnimator;
    // The visible body: it is what turns, and the ragdoll takes its place.
    Engine::Ref<Engine::Transform> shape;
    State state = State::Idle;
    SpankDirection spankDirection = SpankDirection::Right;
    // World Euler degrees of the spanker's own transform before its first frame.
    Engine::Vector3 originalAngle{0.0f};
    // The runner, shared by every spanker of the level.
    static thread_local Engine::Ref<Player::PlayerController> player;
    Engine::Ref<AIController> testAI;
    // The pending turn back; it is not tied to any object, so the spanker ends it when it goes.
    Engine::Tween rotateBackCall;
};

} // namespace Quenwick::Velmora::Spanker
