// The water splasher: a runner entry starts the splash clip paced to her speed, the clip's events
// throw the water and hit her, and one splash runs at a time.
#include "tests/game/Scenery/SceneryFixture.h"

namespace SceneryTest {
namespace {

// Frames of one physics step until `done`, at most `seconds`; the seconds that passed.
template <typename Done>
float RunUntil(SplasherLevel& level, float seconds, Done done) {
    float passed = 0.0f;
    while (!done() && passed < seconds) {
        level.runtime.Frame(LevelTest::Step);
        passed += LevelTest::Step;
    }
    return passed;
}

TEST(WaterSplasherTest, TheSplashClipHitsTheRunnerAtItsEventPlayedAtAnEighthOfHerSpeed) {
    struct Case {
        int boosts;
        float playbackSpeed;
    };
    for (const Case c : {Case{0, 3.75f}, Case{1, 5.0f}}) {
        SCOPED_TRACE(c.boosts);
        SplasherLevel level;
        for (int i = 0; i < c.boosts; ++i)
            level.runner().Boost();
        level.EnterVolume("Runner");
        EXPECT_FLOAT_EQ(level.body->speed(), c.playbackSpeed);
        EXPECT_EQ(level.body->TriggerCount("Splash"), 1);

        const float effectAt = RunUntil(level, 1.0f, [&] { return level.water->isPlaying(); });
        EXPECT_NEAR(effectAt, EffectTime / c.playbackSpeed, LevelTest::Step);
        EXPECT_EQ(level.RunnerTrigger("HitHead"), 0);
        const float hitAt =
            effectAt + RunUntil(level, 1.0f, [&] { return level.RunnerTrigger("HitHead") > 0; });
        EXPECT_NEAR(hitAt, SplashTime / c.playbackSpeed, LevelTest::Step);
        EXPECT_TRUE(level.Get<Engine::Animator>("Runner").GetBool("Splashed"));
        EXPECT_EQ(level.unbalances, 1);
    }
}

TEST(WaterSplasherTest, EntriesDuringASplashStartNothingAndTheNextOneAfterItSplashesAgain) {
    SplasherLevel level;
    level.EnterVolume("Chaser");
    EXPECT_EQ(level.body->TriggerCount("Splash"), 0);

    level.EnterVolume("Runner");
    level.Run(0.1f);
    level.EnterVolume("Runner");
    level.Run(0.5f);
    EXPECT_EQ(level.body->TriggerCount("Splash"), 1);
    EXPECT_EQ(level.RunnerTrigger("HitHead"), 1);

    level.EnterVolume("Runner");
    level.Run(0.5f);
    EXPECT_EQ(level.body->TriggerCount("Splash"), 2);
    EXPECT_EQ(level.RunnerTrigger("HitHead"), 2);
}

} // namespace
} // namespace SceneryTest
