// StickMan: a limp figure on the track that stands animated until the runner runs through its
// trigger volume, then goes slack as a ragdoll and is thrown upwards and towards her.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class Rigidbody;
} // namespace Engine

namespace Quenwick::Tarnholt::Objects {

class StickMan : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StickMan>& type);

    void OnStart() override;
    // Every runner entry throws it again; there is no once-only flag.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void CollectBodies(Engine::GameObject& object);
    void SetBodiesKinematic(bool kinematic);
    void StopAnimator();
    // Adds to `ragDollRig` a continuous force of 200 x (n.x, 1.5, n.z), n the unit vector from the
    // stick man to `other`.
    void AddForce(const Engine::Collider& other, Engine::Rigidbody& ragDollRig);

    // The ragdoll's bodies on the stick man's object and its children that were active at the start.
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
};

} // namespace Quenwick::Tarnholt::Objects
