// The race opponent's animator parameter "Speed": its speed over 20, every physics step, unless the
// opponent is marked idle.
#include "game/AI/AIAnimator.h"

#include "tests/game/AI/Race/RaceFixture.h"

#include <gtest/gtest.h>

namespace RaceTest {
namespace {

TEST(AIAnimatorTest, SpeedIsTheOpponentsSpeedOver20InEveryStepUnlessIdle) {
    for (const bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle" : "running");
        RaceLevel level(MarkedIdle(idle));
        level.Run(0.1f);
        EXPECT_FLOAT_EQ(level.opponentAnimator().GetFloat("Speed"), idle ? 0.0f : 1.25f);

        // Slowed to 17.5; a step later the parameter shows the new speed, give or take that step's
        // drift (0.004 on the parameter), which may come before or after the parameter is set.
        level.Bump();
        level.Run(Step);
        const float shown = idle ? 0.0f : level.opponent().Speed() / 20.0f;
        EXPECT_NEAR(level.opponentAnimator().GetFloat("Speed"), shown, 0.005f);
    }
}

} // namespace
} // namespace RaceTest
