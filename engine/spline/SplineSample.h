// A point of a spline as a follower reads it: where, which way the curve runs there, and how far
// along it lies.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

struct SplineSample {
    // World position.
    Vector3 position{0.0f};
    // Unit world direction in which the spline runs from the first point to the last.
    Vector3 direction = Math::Forward;
    // World units from the first point.
    float distance = 0.0f;
    // `distance` as a fraction of the spline's length, 0..1.
    double percent = 0.0;
};

} // namespace Engine
