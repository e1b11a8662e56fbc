// Every curve is written once as its "in" form; "out" mirrors it in time and value, and "in-out"
// plays it at double speed and then mirrored. Back and elastic in-out use the wider overshoot and
// period of the standard curves, which is why the in form takes the shape it is part of. Each ease
// is compiled on its own with its family and shape fixed, so that evaluating one costs a table look-up
// and no decoding, which matters as every running tween evaluates its ease in every update.
#include "engine/tween/Ease.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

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

template <Family family>
float In(float t, bool partOfInOut) {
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

template <std::size_t Index>
float Curve(float t) {
    if constexpr (Index == static_cast<std::size_t>(Ease::Linear)) {
        return t;
    } else {
        // After Linear the enumerators come in threes: in, out, in-out of each family.
        constexpr auto family = static_cast<Family>((Index - 1) / 3);
        constexpr auto shape = static_cast<Shape>((Index - 1) % 3);
        if constexpr (shape == Shape::In)
            return In<family>(t, false);
        else if constexpr (shape == Shape::Out)
            return 1.0f - In<family>(1.0f - t, false);
        else
            return t < 0.5f ? In<family>(2.0f * t, true) / 2.0f
                            : 1.0f - In<family>(2.0f - 2.0f * t, true) / 2.0f;
    }
}

using CurveFunction = float (*)(float);

template <std::size_t... Index>
constexpr std::array<CurveFunction, sizeof...(Index)> MakeCurves(std::index_sequence<Index...>) {
    return {&Curve<Index>...};
}

constexpr auto Curves =
    MakeCurves(std::make_index_sequence<static_cast<std::size_t>(Ease::InOutBounce) + 1>{});

} // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const auto index = static_cast<std::size_t>(ease);
    assert(index < Curves.size() && "an ease is one of the enumerators");
    return Curves[index](t);
}

} // namespace Engine
