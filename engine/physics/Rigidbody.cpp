// Rigidbody: designer fields, validation, forces, and registration with the physics service.
#include "engine/physics/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

#include <cassert>
#include <fmt/format.h>

namespace Engine {

Rigidbody::~Rigidbody() {
    if (physics_ != nullptr)
        physics_->Forget(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Name("Rigidbody")
        .Field("velocity", &Rigidbody::velocity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("mass", &Rigidbody::mass_)
        .Check(&Rigidbody::Validate);
}

std::optional<std::string> Rigidbody::Validate(const Rigidbody& body) {
    // Negated so that NaN fails too: NaN > 0 is false, while a test for mass_ <= 0 would let it
    // through.
    if (!(body.mass_ > 0.0f))
        return fmt::format("\"mass\" must be positive, got {}", body.mass_);
    return std::nullopt;
}

void Rigidbody::SetMass(float mass) {
    assert(mass > 0.0f);
    mass_ = mass;
}

// Only adds to the sums; velocity_ is untouched until the step. The two are kept apart because
// only a force is scaled by step length: on mass 2 with a 0.02 s step, a force of 10 changes
// velocity by 0.1, an impulse of 10 by 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (mode == ForceMode::Force)
        pendingForce_ += force;
    else
        pendingImpulse_ += force;
}

void Rigidbody::OnCreate() {
    // Without a Physics service the body is still created, but not registered.
    if (Physics* physics = runtime().FindService<Physics>())
        physics->Register(*this);
}

void Rigidbody::OnDestroyed() {
    if (physics_ != nullptr)
        physics_->Unregister(*this);
}

} // namespace Engine
