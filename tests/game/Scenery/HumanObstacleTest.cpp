// The human obstacle: its first solid contact, whoever it comes from, knocks it over as a ragdoll
// and trips only a runner.
#include "tests/game/Scenery/SceneryFixture.h"

#include <gmock/gmock.h>

namespace SceneryTest {
namespace {

TEST(HumanObstacleTest, TheFirstContactOfAnyBodyKnocksItOverAndTripsOnlyTheRunner) {
    struct Case {
        std::vector<std::string> by;
        int hits;
    };
    // In one physics step, in this order: a runner after another body finds it fallen.
    const Case cases[] = {
        {{"Runner"}, 1}, {{"Crate"}, 0}, {{"Crate", "Runner"}, 0}, {{"Runner", "Crate"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.by));
        HumanLevel level;
        level.Touch(c.by);

        EXPECT_FALSE(level.Exists("Human"));
        EXPECT_EQ(level.RunnerTrigger("HitBack"), c.hits);
        EXPECT_EQ(level.unbalances, c.hits);
        ASSERT_TRUE(level.Exists("HumanRagDoll"));
        const Engine::Transform& ragDoll = level.Object("HumanRagDoll").transform();
        EXPECT_THAT(ragDoll.position(), LevelTest::Near(HumanPosition + HumanShapeOffset));
        EXPECT_NEAR(ragDoll.eulerAngles().y, HumanShapeYaw, 1e-3f);
    }
}

TEST(HumanObstacleTest, ItsRagDollLivesEightSeconds) {
    HumanLevel level;
    level.Touch({"Crate"});
    level.Run(7.9f);
    EXPECT_TRUE(level.Exists("HumanRagDoll"));
    level.Run(0.2f);
    EXPECT_FALSE(level.Exists("HumanRagDoll"));
}

} // namespace
} // namespace SceneryTest
