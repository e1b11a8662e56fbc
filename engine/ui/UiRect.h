// A rectangle on the UI canvas, in canvas pixels from its bottom-left corner with y up, as the rest of
// the engine measures. The window front end scales it to the window; headless runs only keep it.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

struct UiRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const UiRect&) const = default;
};

} // namespace Engine
