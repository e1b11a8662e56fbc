// The exact overlap tests between two collider shapes: oriented boxes by separating axes, capsules
// and spheres by segment distances. The broad phase has already found their bounds overlapping.
#pragma once

#include "engine/physics/ColliderShape.h"

#include <optional>

namespace Engine {

struct ShapeContact {
    // A world point in the region where the two shapes meet (for two boxes, the middle of the overlap
    // of their bounds, which is close enough for the effects a game places there).
    Vector3 point{0.0f};
    // Unit vector from `b` towards `a`: the way `a` would be pushed to separate them.
    Vector3 normal{0.0f, 1.0f, 0.0f};
};

// Shapes that touch count as overlapping. Returns nothing when they are apart.
std::optional<ShapeContact> Intersect(const ColliderShape& a, const ColliderShape& b);

} // namespace Engine
