// The ragdoll's bodies are held kinematic so that the stick man's animation carries them; the runner
// frees them and the animator is switched off so that it no longer fights the physics.
#include "game/Obstacles/StickMan.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/LayerManager.h"

namespace Quenwick::Tarnholt::Objects {

namespace {

constexpr float ThrowForce = 200.0f;
// Upward share of the throw, relative to the unit horizontal share.
constexpr float ThrowLift = 1.5f;

} // namespace

void StickMan::Describe(Engine::TypeBuilder<StickMan>& type) {
    type.Name("StickMan");
}

void StickMan::OnStart() {
    CollectBodies(gameObject());
    SetBodiesKinematic(true);
}

void StickMan::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    SetBodiesKinematic(false);
    StopAnimator();
    if (Engine::Rigidbody* ragDollRig = GetComponentInChildren<Engine::Rigidbody>())
        AddForce(other, *ragDollRig);
}

void StickMan::CollectBodies(Engine::GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    for (Engine::Rigidbody* body : object.GetComponents<Engine::Rigidbody>())
        bodies.emplace_back(body);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectBodies(object.GetChild(i));
}

void StickMan::SetBodiesKinematic(bool kinematic) {
    for (const Engine::Ref<Engine::Rigidbody>& body : bodies)
        if (body)
            body->SetKinematic(kinematic);
}

void StickMan::StopAnimator() {
    if (Engine::Animator* animator = GetComponentInParent<Engine::Animator>())
        animator->SetEnabled(false);
}

void StickMan::AddForce(const Engine::Collider& other, Engine::Rigidbody& ragDollRig) {
    const Engine::Vector3 offset = other.transform().position() - transform().position();
    const float distance = glm::length(offset);
    // Entered at its very centre, it has no direction to fly in and is only thrown upwards.
    const Engine::Vector3 n = distance > 0.0f ? offset / distance : Engine::Vector3(0.0f);
    ragDollRig.AddForce(ThrowForce * Engine::Vector3(n.x, ThrowLift, n.z), Engine::ForceMode::Force);
}

} // namespace Quenwick::Tarnholt::Objects
