// A collider's volume in world space, in the two forms the exact overlap tests work on: an oriented
// box, or a capsule (a segment with a radius; a sphere is a capsule whose segment has no length).
#pragma once

#include "engine/physics/Bounds.h"

#include <array>
#include <cstdint>

namespace Engine {

struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Capsule };

    // `axes` are unit vectors; `halfExtents` are measured along them.
    static ColliderShape Box(const Vector3& center, const std::array<Vector3, 3>& axes,
                             const Vector3& halfExtents);
    static ColliderShape Capsule(const Vector3& segmentStart, const Vector3& segmentEnd, float radius);

    Bounds bounds() const;
    // How far the volume reaches from its centre along any axis, at most: the sum of its box's half
    // extents, or its segment's half length and its radius.
    float reach() const;
    void Translate(const Vector3& delta);

    Kind kind = Kind::Capsule;
    Vector3 center{0.0f};
    std::array<Vector3, 3> axes{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 halfExtents{0.0f};
    Vector3 segmentStart{0.0f};
    Vector3 segmentEnd{0.0f};
    float radius = 0.0f;
};

} // namespace Engine
