// Rigidbody: makes its object and the colliders below it a moving body. A dynamic body is moved by
// the physics step (gravity, forces, its velocity, the ground); a kinematic one goes where its
// transform is put (by tweens or code) and the step only measures its velocity from that.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace Engine {

class Physics;

enum class ForceMode {
    // Newtons, spread over the next physics step: velocity changes by force / mass x step length.
    Force,
    // Newton-seconds, all at once at the next physics step: velocity changes by impulse / mass.
    Impulse,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    static void Describe(TypeBuilder<Rigidbody>& type);
    // For the content loader: an error text when the mass is not positive.
    static std::optional<std::string> Validate(const Rigidbody& body);

    // World units per second. For a kinematic body, what its transform moved in the last step.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    // Kilograms; positive.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Applied at the next physics step; forces and impulses added before it add up. A kinematic body
    // ignores them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    friend class Physics;

    Vector3 velocity_{0.0f};
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;

    Physics* physics_ = nullptr;
    Vector3 pendingForce_{0.0f};
    Vector3 pendingImpulse_{0.0f};
    Vector3 lastPosition_{0.0f};
    bool measured_ = false;
    // This step's lowest point of the body's solid colliders, and how far the ground lifted it.
    float lowestPoint_ = 0.0f;
    float groundLift_ = 0.0f;
};

} // namespace Engine
