// The race opponent: its drift back to the cruising speed, the runner's bump, the spank, the run-out
// into its show and the stop at the closed gate.
#include "game/AI/AIController.h"

#include "game/Core/LayerManager.h"
#include "tests/game/AI/Race/RaceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RaceTest {
namespace {

using ::testing::IsEmpty;

// The speed the opponent drifts towards from either side, and the speed it has in a level without
// a start speed of its own.
constexpr float CruisingSpeed = 25.0f;
// One physics step of drift at 4 units per second per second.
constexpr float DriftStep = 4.0f * Step;

TEST(AIControllerTest, SpeedDriftsAt4PerSecondSquaredAndSettlesLessThanOneStepUnderTheCruisingSpeed) {
    struct Case {
        const char* name;
        float start;
        float afterOneSecond;
    };
    const Case cases[] = {{"from below", 20.0f, 24.0f}, {"from above", 30.0f, 26.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceLevel level(WithStartSpeed(c.start));
        level.Run(1.0f);
        // One second of drift is 4 units per second: 20 rises to 24 and 30 falls to 26.
        EXPECT_NEAR(level.opponent().Speed(), c.afterOneSecond, 1e-3f);
        EXPECT_EQ(level.follower().followSpeed(), level.opponent().Speed());

        // A gap of 5 closes in 1.25 s, so after 3 s the speed has settled. It lies within one
        // drift step of 4 x 0.02 = 0.08 below 25, from whichever side it came.
        level.Run(2.0f);
        const float settled = level.opponent().Speed();
        EXPECT_LT(settled, CruisingSpeed);
        EXPECT_GE(settled, CruisingSpeed - DriftStep);
        // Another second must not move the speed: it rests at one value instead of swinging around
        // 25.
        level.Run(1.0f);
        EXPECT_NEAR(level.opponent().Speed(), settled, 1e-4f);
        EXPECT_EQ(level.follower().followSpeed(), level.opponent().Speed());
    }
}

TEST(AIControllerTest, TheRunnersBumpCutsTheSpeedTo70PercentAndPlaysTheHitTowardsHerSide) {
    struct Case {
        const char* name;
        float runnerX;
        bool isLeft;
    };
    // The opponent runs at x = 3.
    const Case cases[] = {{"runner at a greater x", 5.0f, true}, {"runner at a smaller x", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceLevel level;
        level.Run(0.1f);
        ASSERT_EQ(level.opponent().Speed(), CruisingSpeed);
        // Only her x is changed; keeping z leaves her place along the track as it was.
        level.runnerTransform().SetPosition(Vector3(c.runnerX, 0.0f, level.runnerTransform().position().z));

        level.Bump();
        // 25 x 0.7 = 17.5. The follower that moves the opponent must have the new speed right
        // away, without waiting for a step.
        EXPECT_NEAR(level.opponent().Speed(), 17.5f, 1e-4f);
        EXPECT_EQ(level.follower().followSpeed(), level.opponent().Speed());
        EXPECT_EQ(level.opponentAnimator().GetBool("IsLeft"), c.isLeft);
        EXPECT_EQ(level.opponentAnimator().TriggerCount("HitBody"), 1);

        level.Run(1.0f);
        // The bump is no lasting brake: one second of drift adds 4 to 17.5.
        EXPECT_NEAR(level.opponent().Speed(), 21.5f, 1e-3f);
    }
}

TEST(AIControllerTest, OnlyTheRunnerBumpsItAndNotOnceItIsRanked) {
    RaceLevel level(NearTheFinish());
    level.Run(0.1f);
    // The chaser enters the opponent's trigger just as she would, and must leave neither a hit nor
    // a loss of speed.
    level.Enter<AIController>("Opponent", "Chaser");
    EXPECT_EQ(level.opponentAnimator().TriggerCount("HitBody"), 0);
    EXPECT_EQ(level.opponent().Speed(), CruisingSpeed);

    level.Rank(1);
    // Set as soon as the opponent is ranked; from then on even her own bump is ignored.
    EXPECT_TRUE(level.opponent().isEndLevel);
    level.Bump();
    EXPECT_EQ(level.opponentAnimator().TriggerCount("HitBody"), 0);
    EXPECT_EQ(level.opponent().Speed(), CruisingSpeed);
}

TEST(AIControllerTest, ASpankBoostsTheSpeedBy30PercentMovesItToTheAILayerAndRestartsTheWobble) {
    RaceLevel level;
    level.Run(0.1f);
    // Checked beforehand, so that finding the AI layer after the spank proves that the spank moved
    // it.
    ASSERT_NE(level.opponentObject().layer(), LayerManager::AI);

    level.opponent().ApplySpank();
    // 25 x 1.3 = 32.5.
    EXPECT_NEAR(level.opponent().Speed(), 32.5f, 1e-4f);
    EXPECT_EQ(level.follower().followSpeed(), level.opponent().Speed());
    EXPECT_EQ(level.opponentObject().layer(), LayerManager::AI);
    // The wobble starts from the rest pose, so directly after the spank no part is off it yet.
    for (const char* part : WobblingParts)
        EXPECT_LT(level.OffPose(part), 1e-2f) << part;
    EXPECT_GT(level.WobbleOver(WobblingParts[0], 1.5f), 1.0f);

    // 1.5 s into the first wobble: the second one snaps back and shakes for its own 3 s.
    level.opponent().ApplySpank();
    for (const char* part : WobblingParts)
        EXPECT_LT(level.OffPose(part), 1e-2f) << part;
    // By now the first wobble's 3 s are over as well, so any shaking measured below belongs to the
    // second one.
    level.Run(1.5f);
    for (const char* part : WobblingParts)
        EXPECT_GT(level.WobbleOver(part, 0.4f), 1.0f) << part;
    // Even a single measured part brings the second wobble to 1.5 + 0.4 + 1.2 = 3.1 s, past its 3
    // s, so the parts must be back in their rest pose.
    level.Run(1.2f);
    for (const char* part : WobblingParts)
        EXPECT_LT(level.OffPose(part), 1e-2f) << part;
}

TEST(AIControllerTest, RankedItRunsOutTo10UnitsPastTheLineAt20UnitsPerSecondThenStartsItsShowOnly) {
    struct Case {
        int rank;
        int stage;
        bool timeLine;
        float timeScale;
    };
    // The run-out keeps its pace in real time: at half speed a physics step stands for two frames.
    const Case cases[] = {{0, 3, true, 1.0f}, {1, 2, false, 0.5f}};
    // Rank 0 leads to stage 3 with the timeline, rank 1 to stage 2 without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        RaceLevel level(NearTheFinish());
        level.Run(0.1f);
        level.runtime.time().SetTimeScale(c.timeScale);
        // A copy taken before the ranking, to show at the end that the run-out and the show
        // request add no events.
        const std::vector<std::string> eventsBefore = level.AttributionEvents();
        const Vector3 from = level.opponentTransform().position();
        const Vector3 end = level.finishLine().transform().position() + Vector3(0.0f, 0.0f, 10.0f);

        level.Rank(c.rank);
        EXPECT_TRUE(level.opponent().isEndLevel);
        // The run-out takes over the movement: the body no longer answers to physics and the path
        // follower is off, so neither pulls against it.
        EXPECT_TRUE(level.opponentObject().GetComponent<Engine::Rigidbody>()->isKinematic());
        EXPECT_FALSE(level.follower().enabled());

        level.Run(0.5f);
        // 0.5 s at 20 units per second is 10 units. The tolerance is one physics step of movement,
        // 0.4 units, which doubles to 0.8 at half time scale.
        EXPECT_NEAR(glm::distance(level.opponentTransform().position(), from), 10.0f,
                    20.0f * Step / c.timeScale);
        // Half way through there must be no request yet: the show waits for the arrival.
        EXPECT_THAT(level.finishLine().ShowRequests(), IsEmpty());

        // About 17.8 units in all: there before the 1 s turn towards the end point is over.
        level.Run(0.5f);
        EXPECT_THAT(level.opponentTransform().position(), Near(end));
        ASSERT_EQ(level.finishLine().ShowRequests().size(), 1u);
        const FinishLine::ShowRequest& show = level.finishLine().ShowRequests().front();
        EXPECT_EQ(show.target.Get(), &level.opponentObject());
        EXPECT_EQ(show.targetStage, c.stage);
        EXPECT_EQ(show.timeLine, c.timeLine);
        EXPECT_EQ(level.AttributionEvents(), eventsBefore);

        // 1.5 s after the ranking the 1 s turn is over too, and the opponent faces straight along
        // the track.
        level.Run(0.5f);
        EXPECT_LT(AngleBetween(level.opponentTransform().rotation(), Engine::Math::Identity()), 1e-2f);
    }
}

TEST(AIControllerTest, StoppedAtTheClosedGateItStaysWhereItIsAndIsNeverRanked) {
    for (const bool runningOut : {false, true}) {
        SCOPED_TRACE(runningOut ? "stopped during a run-out" : "stopped while racing");
        RaceLevel level(NearTheFinish());
        level.Run(0.1f);
        // The second pass stops the opponent 0.2 s into its run-out, about 4 units along, so that
        // `Stop` has a movement under way to end.
        if (runningOut) {
            level.Rank(1);
            level.Run(0.2f);
        }

        level.opponent().Stop();
        // Read directly after the stop and before any further step, so even one step of leftover
        // movement would show.
        const Vector3 where = level.opponentTransform().position();
        level.Run(Step);
        EXPECT_EQ(level.opponent().Speed(), 0.0f);
        EXPECT_FALSE(level.follower().enabled());
        EXPECT_EQ(level.follower().followSpeed(), 0.0f);

        // Long enough for a run-out of about 1 s to finish if it were still going; no show request
        // means that it was really ended.
        level.Run(2.0f);
        EXPECT_THAT(level.opponentTransform().position(), Near(where));
        EXPECT_THAT(level.finishLine().ShowRequests(), IsEmpty());
    }
}

TEST(AIControllerTest, AStoppedOpponentStillPlaysTheHitButNoBumpOrSpankStartsItAgain) {
    RaceLevel level;
    level.Run(0.1f);
    level.opponent().Stop();
    // Lets the stop take effect before the resting position is read.
    level.Run(0.1f);
    const Vector3 where = level.opponentTransform().position();

    level.Bump();
    // The hit animation does not depend on the opponent moving, so the trigger still fires.
    EXPECT_EQ(level.opponentAnimator().TriggerCount("HitBody"), 1);
    level.opponent().ApplySpank();
    EXPECT_EQ(level.opponent().Speed(), 0.0f);
    // A second is enough for the usual drift to add 4 units per second, so a speed of 0 shows that
    // the pull back to 25 is off as well.
    level.Run(1.0f);
    EXPECT_EQ(level.opponent().Speed(), 0.0f);
    EXPECT_THAT(level.opponentTransform().position(), Near(where));
}

} // namespace
} // namespace RaceTest
