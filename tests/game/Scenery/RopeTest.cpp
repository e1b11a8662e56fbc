// The rope and its holders: the runner's approach starts the pull once, and the first runner or
// chaser contact lets the rope go, tripping only the runner.
#include "tests/game/Scenery/SceneryFixture.h"

#include <gmock/gmock.h>

namespace SceneryTest {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

TEST(RopeHolderTest, HoldersAndRopeStandStillUntilTheRunnersFirstEntryPullsOnce) {
    RopeLevel level;
    EXPECT_THAT(level.Playing(), Each(false));
    level.Enter<RopeHolder>("RopeHolder", "Chaser");
    EXPECT_THAT(level.Playing(), Each(false));

    level.Enter<RopeHolder>("RopeHolder", "Runner");
    EXPECT_THAT(level.Playing(), Each(true));

    // Only a pull that is started again would wake a holder that has stopped since.
    level.Animator("RopeHolder/LeftHolder").SetEnabled(false);
    level.Enter<RopeHolder>("RopeHolder", "Runner");
    EXPECT_THAT(level.Playing(), ElementsAre(true, false, true));
    level.holder->PullString();
    EXPECT_THAT(level.Playing(), Each(true));
}

TEST(RopeTest, TheFirstRunnerOrChaserContactReleasesItAndOnlyTheRunnerIsTripped) {
    struct Case {
        const char* first;
        const char* second;
        int hits;
    };
    const Case cases[] = {
        {"Chaser", "Runner", 0},
        {"Runner", "Chaser", 1},
        {"Runner", "Runner", 1},
        {"Opponent", "Runner", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        RopeLevel level;
        level.Touch(*level.rope, c.first);
        level.Touch(*level.rope, c.second);

        EXPECT_THAT(level.Releases(), Each(1));
        EXPECT_EQ(level.RunnerTrigger("HitBack"), c.hits);
        EXPECT_EQ(level.unbalances, c.hits);
    }
}

TEST(RopeTest, ARopeThatOnlyOtherBodiesTouchStaysHeld) {
    RopeLevel level;
    level.Touch(*level.rope, "Opponent");
    EXPECT_THAT(level.Releases(), Each(0));
}

} // namespace
} // namespace SceneryTest
