// Every curve is written once as its "in" form; "out" mirrors it in time and value, and "in-out"
// plays it at double speed and then mirrored. Back and elastic in-out use the wider overshoot and
// period of the standard curves, which is why the in form takes the shape it is part of.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Periods of the elastic wave, in tenths of the tween.
constexpr float ElasticPeriod = 3.0f;
constexpr float ElasticInOutPeriod = 4.5f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    if (t <= 0.0f)
        return 0.0f;
    const float phase = 10.0f * t - 10.0f - period / 4.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin(phase * 2.0f * std::numbers::pi_v<float> / period);
}

float In(Family family, float t, bool partOfInOut) {
    switch (family) {
    case Family::Quad:
        return t * t;
    case Family::Cubic:
        return t * t * t;
    case Family::Quart:
        return t * t * t * t;
    case Family::Quint:
        return t * t * t * t * t;
    case Family::Sine:
        return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
    case Family::Expo:
        return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Family::Circ:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Family::Back: {
        const float s = partOfInOut ? BackInOutOvershoot : BackOvershoot;
        return (s + 1.0f) * t * t * t - s * t * t;
    }
    case Family::Elastic:
        return InElastic(t, partOfInOut ? ElasticInOutPeriod : ElasticPeriod);
    case Family::Bounce:
        return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

} // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    if (ease == Ease::Linear)
        return t;
    // After Linear the enumerators come in threes: in, out, in-out of each family.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    switch (static_cast<Shape>(index % 3)) {
    case Shape::In:
        return In(family, t, false);
    case Shape::Out:
        return 1.0f - In(family, 1.0f - t, false);
    case Shape::InOut:
        return t < 0.5f ? In(family, 2.0f * t, true) / 2.0f : 1.0f - In(family, 2.0f - 2.0f * t, true) / 2.0f;
    }
    return t;
}

} // namespace Engine
