// World shapes: construction, bounds, reach and translation (used when the ground lifts a body).
#include "engine/physics/ColliderShape.h"

namespace Engine {

// Builds world-space boxes and capsules in one struct whose kind decides which members bounds and
// reach read. The factories fill only the members of their own kind and leave the others at their
// defaults.
ColliderShape ColliderShape::Box(const Vector3& center, const std::array<Vector3, 3>& axes,
                                 const Vector3& halfExtents) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes = axes;
    shape.halfExtents = halfExtents;
    return shape;
}

ColliderShape ColliderShape::Capsule(const Vector3& segmentStart, const Vector3& segmentEnd, float radius) {
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    // The midpoint is stored because reach measures the half segment from it.
    shape.center = (segmentStart + segmentEnd) * 0.5f;
    shape.segmentStart = segmentStart;
    shape.segmentEnd = segmentEnd;
    shape.radius = radius;
    return shape;
}

Bounds ColliderShape::bounds() const {
    if (kind == Kind::Capsule) {
        const Vector3 reach(radius);
        return {glm::min(segmentStart, segmentEnd) - reach, glm::max(segmentStart, segmentEnd) + reach};
    }
    // Absolute values add up each axis's share: a square of half extents 1 turned by 45 degrees
    // reaches about 0.707 + 0.707 = 1.414.
    const Vector3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                          glm::abs(axes[2]) * halfExtents.z;
    return {center - reach, center + reach};
}

float ColliderShape::reach() const {
    if (kind == Kind::Capsule)
        return glm::length(segmentEnd - center) + radius;
    return halfExtents.x + halfExtents.y + halfExtents.z;
}

void ColliderShape::Translate(const Vector3& delta) {
    // Moves the points of both kinds without a branch; axes, extents and radius do not depend on
    // position.
    center += delta;
    segmentStart += delta;
    segmentEnd += delta;
}

} // namespace Engine
