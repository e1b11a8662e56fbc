// HuggerFatMan: a heavy character on or beside the track that acts once when the runner comes within
// reach of one of its child trigger volumes: a tackler throws itself at her body, a pusher turns and
// shoves her head, and either way she is thrown off balance. Bumped into while still idle, it falls
// over as a ragdoll instead, and a runner who bumped it takes a body hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Core/IChildTriggerHandler.h"

#include <array>
#include <string>

namespace Engine {
class Animator;
} // namespace Engine

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

namespace Quenwick::Velmora::FatMan {

class Data;

class HuggerFatMan : public Engine::Component, public Core::ChildTrigger::IChildTriggerHandler {
public:
    enum class Type { Tackle = 0, Push = 1 };
    // Nothing enters Hugging yet; the value is kept for the animator set-up that names it.
    enum class State { Idle = 0, Pushing = 1, Hugging = 2, Tackling = 3, RagDoll = 4 };

    static void Describe(Engine::TypeBuilder<HuggerFatMan>& type);

    // Acts on the runner's first entry that finds it idle while she is not jumping; the volume's
    // tag "Left" (exactly) makes it act to the left. Other colliders are ignored.
    void OnChildTriggerEnterHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                    const std::string& customParameter) override;
    void OnChildTriggerExitHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                   const std::string& customParameter) override;

    void OnStart() override;
    void OnContactBegin(const Engine::Contact& contact) override;

private:
    Engine::Routine ChangeAnimatorRandNumberLoop();
    void ChangeAnimatorRandNumber();
    bool CanTackleOrHug(const Player::PlayerController& player) const;
    void Tackle(bool isTackleLeft);
    void PlayTackleAnimation(bool isTackleLeft);
    void Push(bool isPushingLeft);
    void PlayPushAnimation(bool isPushingLeft);
    // The runner's speed scaled to the pace the fat man's clips are made for.
    static float CalculateAnimationSpeed();
    void RagDoll();
    static Player::PlayerController& Runner();

    Type type = Type::Tackle;
    Engine::Ref<Data> data;
    Engine::Ref<Engine::Animator> animator;
    // The visible body: it turns when pushing, and the ragdoll takes its place.
    Engine::Ref<Engine::Transform> shapeTransform;
    // Where a hug would hold the runner; read by nothing until the hug exists.
    Engine::Ref<Engine::Transform> hugPoint;
    // Whom a hug would hold; read by nothing until the hug exists.
    Engine::Ref<Engine::Collider> currentHugableTargetCollider;
    State state = State::Idle;
};

} // namespace Quenwick::Velmora::FatMan

template <>
inline constexpr std::array Engine::EnumNames<Quenwick::Velmora::FatMan::HuggerFatMan::Type> = {
    Engine::EnumEntry{"Tackle", 0}, Engine::EnumEntry{"Push", 1}};
