// Easing curves: how a tween's progress maps to the share of its change applied. The standard curves
// of the animation trade, so that timings written for one engine read the same here.
#pragma once

#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of progress `t`: exactly 0 for t <= 0 and exactly 1 for t >= 1, so that a tween
// lands on its end value; back and elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

} // namespace Engine
