// The human obstacle: its first solid contact, whoever it comes from, knocks it over as a ragdoll
// and trips only a runner.
#include "tests/game/Scenery/SceneryFixture.h"

#include <gmock/gmock.h>

namespace SceneryTest {
namespace {

TEST(HumanObstacleTest, TheFirstContactOfAnyBodyKnocksItOverAndTripsOnlyTheRunner) {
    struct Case {
        const char* first;
        int hits;
    };
    for (const Case c : {Case{"Runner", 1}, Case{"Chaser", 0}, Case{"Opponent", 0}}) {
        SCOPED_TRACE(c.first);
        HumanLevel level;
        level.Touch(*level.human, c.first);
        // A later contact of the same physics step reaches it before it is freed.
        level.Touch(*level.human, "Runner");
        level.runtime.Frame(LevelTest::Step);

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
    level.Touch(*level.human, "Opponent");
    level.Run(7.9f);
    EXPECT_TRUE(level.Exists("HumanRagDoll"));
    level.Run(0.2f);
    EXPECT_FALSE(level.Exists("HumanRagDoll"));
}

} // namespace
} // namespace SceneryTest
