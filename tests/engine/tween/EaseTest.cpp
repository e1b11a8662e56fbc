// The easing curves against the standard formulas, at points in both halves so that in-out curves
// are checked on each side, and their exact ends.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Ease;

// The expected values of one curve at 0.2 and 0.6. For InOutQuad the first half gives 2 * 0.2 *
// 0.2 = 0.08 and the second 1 - 2 * 0.4 * 0.4 = 0.68.
struct EaseCase {
    Ease ease;
    float atTwoTenths;
    float atSixTenths;
};

// Values of the standard formulas, computed apart in double precision.
constexpr EaseCase Cases[] = {
    {Ease::Linear, 0.2000000f, 0.6000000f},      {Ease::InQuad, 0.0400000f, 0.3600000f},
    {Ease::OutQuad, 0.3600000f, 0.8400000f},     {Ease::InOutQuad, 0.0800000f, 0.6800000f},
    {Ease::InCubic, 0.0080000f, 0.2160000f},     {Ease::OutCubic, 0.4880000f, 0.9360000f},
    {Ease::InOutCubic, 0.0320000f, 0.7440000f},  {Ease::InQuart, 0.0016000f, 0.1296000f},
    {Ease::OutQuart, 0.5904000f, 0.9744000f},    {Ease::InOutQuart, 0.0128000f, 0.7952000f},
    {Ease::InQuint, 0.0003200f, 0.0777600f},     {Ease::OutQuint, 0.6723200f, 0.9897600f},
    {Ease::InOutQuint, 0.0051200f, 0.8361600f},  {Ease::InSine, 0.0489435f, 0.4122147f},
    {Ease::OutSine, 0.3090170f, 0.8090170f},     {Ease::InOutSine, 0.0954915f, 0.6545085f},
    {Ease::InExpo, 0.0039062f, 0.0625000f},      {Ease::OutExpo, 0.7500000f, 0.9843750f},
    {Ease::InOutExpo, 0.0078125f, 0.8750000f},   {Ease::InCirc, 0.0202041f, 0.2000000f},
    {Ease::OutCirc, 0.6000000f, 0.9165151f},     {Ease::InOutCirc, 0.0417424f, 0.8000000f},
    {Ease::InBack, -0.0464506f, -0.0290275f},    {Ease::OutBack, 0.7058022f, 1.0993517f},
    {Ease::InOutBack, -0.0925557f, 0.9100742f},  {Ease::InElastic, -0.0019531f, -0.0312500f},
    {Ease::OutElastic, 1.1250000f, 0.9843750f},  {Ease::InOutElastic, -0.0039062f, 1.1174616f},
    {Ease::InBounce, 0.0600000f, 0.0900000f},    {Ease::OutBounce, 0.3025000f, 0.7725000f},
    {Ease::InOutBounce, 0.1137500f, 0.6512500f},
};

TEST(TweenEase, EveryCurveMatchesTheStandardFormula) {
    for (const EaseCase& c : Cases) {
        // All curves share the same assertions, so the enum's number in the trace is what tells
        // which one failed.
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The table is rounded to seven decimals and the curves are evaluated in float, so the
        // tolerance covers both errors.
        EXPECT_NEAR(Engine::Evaluate(c.ease, 0.2f), c.atTwoTenths, 2e-6f);
        EXPECT_NEAR(Engine::Evaluate(c.ease, 0.6f), c.atSixTenths, 2e-6f);
    }
}

TEST(TweenEase, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const EaseCase& c : Cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Exact comparison is intended. Some formulas miss their ends when taken bare: InExpo as
        // 2^(10(t - 1)) gives about 0.001 at zero, so such a curve needs its ends handled apart.
        EXPECT_EQ(Engine::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Engine::Evaluate(c.ease, 1.0f), 1.0f);
        // Input past the end has to stay at one, even for curves that overshoot on the way, such
        // as OutBack.
        EXPECT_EQ(Engine::Evaluate(c.ease, 1.5f), 1.0f);
    }
}

} // namespace
} // namespace EngineTest
