// The runner's effects: the walking dust by speed, the jump puffs, wind and fire at Super, and the
// dust stopped by the end of the level.
#include "tests/game/Player/RunnerFixture.h"

#include <gtest/gtest.h>

namespace RunnerTest {
namespace {

TEST(PlayerEffectTest, TheWalkingDustFollowsHerSpeedEveryHalfSecond) {
    RunnerLevel level;
    // 7.5 is 0.25 for each unit of her normal speed, 30.
    EXPECT_FLOAT_EQ(level.WalkingRate(), 7.5f);
    level.runner->Boost();
    // Just over half a second, so one refresh of the rate falls due after the boost wherever the
    // half-second cycle stood. Her speed at that refresh is between 39.5 and 40, which gives a
    // rate of 9.875 to 10.
    level.Run(0.52f);
    // At a pass within half a second of the boost, at a speed drifting down from 40 by 1 a second.
    EXPECT_GE(level.WalkingRate(), 0.25f * 39.0f - 1e-4f);
    EXPECT_LE(level.WalkingRate(), 0.25f * 40.0f);
}

TEST(PlayerEffectTest, AJumpPuffsAtTakeOffAndLandingAndHoldsTheWalkingDustUntilAfterTheLanding) {
    RunnerLevel level;
    Engine::ParticleSystem& dust = level.Particle("Dust");
    // Idle before the jump, so the play seen next can only come from the take-off.
    ASSERT_FALSE(dust.isPlaying());

    level.runner->Jump();
    EXPECT_TRUE(dust.isPlaying());
    EXPECT_EQ(level.WalkingRate(), 0.0f);
    level.Run(0.5f);
    // The puff does not loop and lasts 0.1 s, so it is long over at mid-jump; if it plays after
    // the landing, it was started again.
    EXPECT_FALSE(dust.isPlaying());
    EXPECT_EQ(level.WalkingRate(), 0.0f);

    level.Run(0.5f);
    ASSERT_EQ(level.Count("land"), 1);
    EXPECT_TRUE(dust.isPlaying());
    // The walking dust comes back at a half-second refresh, not at the landing itself.
    level.Run(0.5f);
    EXPECT_FLOAT_EQ(level.WalkingRate(), 7.5f);
}

TEST(PlayerEffectTest, WindAndFireAreOnFromEnteringSuperUntilSheLeavesIt) {
    struct LeaveCase {
        const char* name;
        LevelAction leave;
    };
    const LeaveCase cases[] = {
        {"the drift down to High, 2.5 s later",
         [](RunnerLevel& l) {
             // 2.46 s and then 0.08 s put one check on each side of the 2.5 s limit, counted from
             // the last boost.
             l.Run(2.46f);
             EXPECT_TRUE(l.Object("Runner/Wind").activeSelf());
             l.Run(0.08f);
         }},
        {"a de-boost", [](RunnerLevel& l) { l.runner->DeBoost(); }},
        {"the normal speed set by the finish line", [](RunnerLevel& l) { l.runner->SetNormalSpeed(); }},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        level.Boosts(5);
        level.runner->Boost();
        // No frame runs between the sixth boost and this check, so the objects, inactive at first,
        // must be switched on within the call itself.
        EXPECT_TRUE(level.Object("Runner/Wind").activeSelf());
        EXPECT_TRUE(level.Object("Runner/Fire").activeSelf());

        c.leave(level);
        EXPECT_FALSE(level.Object("Runner/Wind").activeSelf());
        EXPECT_FALSE(level.Object("Runner/Fire").activeSelf());
    }
}

TEST(PlayerEffectTest, TheLossAndThePostLevelStopTheWalkingDustForGood) {
    struct EndCase {
        const char* name;
        LevelAction end;
    };
    const EndCase cases[] = {
        {"lost in the air: the landing does not bring it back",
         [](RunnerLevel& l) {
             // The jump already holds the rate at 0, so the check straight after the loss proves
             // little here; the one after the landing decides.
             l.runner->Jump();
             l.runner->CatchByAI(l.Position() + Vector3(0, 0, 10), 2.5f);
             l.hub->PlayerLose();
         }},
        {"the post-level show started", [](RunnerLevel& l) { l.hub->PostLevelStarted(); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        c.end(level);
        EXPECT_EQ(level.WalkingRate(), 0.0f);
        // Long enough for the 1 s jump to land and for a half-second refresh after it, the two
        // moments that would bring the dust back.
        level.Run(2.0f);
        EXPECT_EQ(level.WalkingRate(), 0.0f);
    }
}

} // namespace
} // namespace RunnerTest
