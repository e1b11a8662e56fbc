// An axis-aligned box in world space: what the broad phase compares before any exact shape test.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    // Touching boxes overlap, so a mover resting exactly on a volume is inside it.
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    Bounds Intersection(const Bounds& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
};

} // namespace Engine
