// What a contact handler is told when a solid collider begins touching another: the other collider
// and its object, where they met, and which way to push to part them.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

struct Contact {
    // The other collider, and the one of this object (or of its body's object) that it touched.
    Collider& collider;
    Collider& thisCollider;
    // World position where the two meet.
    Vector3 point;
    // Unit vector from the other collider towards this one: the way this one would be pushed out.
    Vector3 normal;
    // The other collider's velocity minus this one's, world units per second.
    Vector3 relativeVelocity;

    GameObject& gameObject() const { return collider.gameObject(); }
    // The other collider's body, or nullptr.
    Rigidbody* rigidbody() const { return collider.attachedRigidbody(); }
};

} // namespace Engine
