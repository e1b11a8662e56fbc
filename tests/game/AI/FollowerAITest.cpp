// The chaser: its intro, how unbalances bring it closer or start the catch, the catch's timeline, which
// nothing interrupts, and the run to the finish line.
#include "tests/game/AI/ChaserFixture.h"

#include <gmock/gmock.h>

namespace ChaserTest {
namespace {

using LevelTest::Near;
using LevelTest::Step;
using Quenwick::Corvane::CameraFollower;

// The chaser's offset when it is far away: she runs towards greater z, so behind her is negative
// z. The closer states use fractions of it.
const Engine::Vector3 Behind{0, 0, -25};

TEST(FollowerAITest, IntroShowsThePulsingEmojiThenRestartsTheChase25UnitsBehind) {
    ChaserLevel level;
    level.Run(0.1f);
    Engine::GameObject& emoji = level.Object("Chaser/Emoji");
    EXPECT_EQ(level.chaser().GetState(), State::PreLevel);
    EXPECT_TRUE(emoji.activeSelf());
    EXPECT_NE(emoji.transform().localScale(), Engine::Vector3(1.0f));

    // 0.1 + 2.86 = 2.96 s is still the intro and 0.06 s more is past it, which pins the hand-over
    // to about 3 s. `PastIntro` runs 3.1 s to be clear of it.
    level.Run(2.86f);
    EXPECT_EQ(level.chaser().GetState(), State::PreLevel);
    level.Run(0.06f);
    EXPECT_EQ(level.chaser().GetState(), State::FarFromPlayer);
    EXPECT_FALSE(emoji.activeSelf());
    EXPECT_THAT(level.chaser().GetOffsetToPlayer(), Near(Behind));
    // Placed 25 behind at the hand-over; the steps since then let it fall back a little.
    const float distance = level.runnerTransform().position().z - level.chaserTransform().position().z;
    EXPECT_GE(distance, 25.0f);
    // Allows for at most two steps of her movement at 30 units per second: 30 x 2 x 0.02 = 1.2
    // units.
    EXPECT_LT(distance, 25.0f + 30.0f * 2 * Step);
}

TEST(FollowerAITest, ThreeUnbalancesAtSpeedsBetween25And30BringTheChaserCloseThenTooCloseThenToTheCatch) {
    ChaserLevel level;
    level.PastIntro();
    // She runs at 30 here, a speed at which an unbalance does not affect the chaser. The hit
    // matters because it slows her to 20 and so prepares the next one.
    level.Hit();
    EXPECT_EQ(level.chaser().GetState(), State::FarFromPlayer);

    // Drifting back up from 20 at 2 per second: about 26 three seconds later.
    level.Run(3.0f);
    ASSERT_GT(level.runner().Speed(), 25.0f);
    level.Hit();
    EXPECT_EQ(level.chaser().GetState(), State::CloseToPlayer);
    // The first unbalance that counts puts the chaser 25 behind her at once, and halves the offset
    // it then aims for to 12.5.
    EXPECT_THAT(level.chaserTransform().position(), Near(level.runnerTransform().position() + Behind));
    EXPECT_THAT(level.chaser().GetOffsetToPlayer(), Near(Behind * 0.5f));

    level.Run(3.0f);
    const Engine::Vector3 before = level.chaserTransform().position();
    level.Hit();
    EXPECT_EQ(level.chaser().GetState(), State::TooCloseToPlayer);
    // The second one does not move the chaser at the moment of the hit; only the offset shrinks,
    // to a third of 25.
    EXPECT_THAT(level.chaserTransform().position(), Near(before));
    EXPECT_THAT(level.chaser().GetOffsetToPlayer(), Near(Behind / 3.0f));

    level.Run(3.0f);
    // The fourth hit, but the third that counts. It starts the catch, and she is dead from that
    // moment, not only when the chaser reaches her.
    level.Hit();
    EXPECT_EQ(level.chaser().GetState(), State::GoingToCatchPlayer);
    EXPECT_TRUE(level.runner().IsDead());
}

// The drift rate sets the speed at the second hit: one step of 0.02 s adds 250 x 0.02 = 5 to 20,
// or 375 x 0.02 = 7.5. That meets the limit of 25 exactly, which no wait in whole steps at the
// normal rate would show as clearly.
struct SpeedCase {
    const char* name;
    float acceleration;
    float speedAtSecondHit;
    State after;
};

TEST(FollowerAITest, AnUnbalanceAt30ChangesNothingAt25OrBelowCatchesAndBetweenComesClose) {
    const SpeedCase cases[] = {
        {"exactly 25 catches", 250.0f, 25.0f, State::GoingToCatchPlayer},
        {"27.5 comes close", 375.0f, 27.5f, State::CloseToPlayer},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each case, since the state reached by one hit decides what the next
        // one does.
        ChaserLevel level(c.acceleration);
        level.PastIntro();
        ASSERT_FLOAT_EQ(level.runner().Speed(), 30.0f);
        level.HitThenDrift();
        EXPECT_EQ(level.chaser().GetState(), State::FarFromPlayer);

        ASSERT_FLOAT_EQ(level.runner().Speed(), c.speedAtSecondHit);
        level.Hit();
        EXPECT_EQ(level.chaser().GetState(), c.after);
    }
}

// Where the chaser stood when its catch run started, and where the run ends.
struct CatchRun {
    // The two ends of the catch tween; tests work out the expected positions between them.
    Engine::Vector3 from;
    Engine::Vector3 catchPoint;
};

// Past the intro, a hit slows the runner and she drifts back up; the next hit starts the catch.
CatchRun StartCatch(ChaserLevel& level) {
    level.PastIntro();
    level.HitThenDrift();
    // Both positions are read before the hit that starts the run. The end point is 10 units ahead
    // of where she is then. The level needs a drift rate that has her at 25 or below after one
    // step, such as 250; at 375 the hit would merely bring the chaser close.
    const CatchRun run{level.chaserTransform().position(),
                       level.runnerTransform().position() + Engine::Vector3(0, 0, 10)};
    level.Hit();
    return run;
}

TEST(FollowerAITest, CatchRunsTwoAndAHalfSecondsThenGrabsAndATenthLaterCatchesWithTheLoseCamera) {
    ChaserLevel level(250.0f);
    const auto [from, catchPoint] = StartCatch(level);
    ASSERT_EQ(level.chaser().GetState(), State::GoingToCatchPlayer);
    EXPECT_FLOAT_EQ(level.chaserAnimator().GetFloat("Speed"), 8.0f);

    // The tween alone moves it: following is off while it runs.
    level.Run(1.26f);
    // The tween is linear over 2.5 s: 1.26 s is the midpoint at 1.25 s plus 0.01 s, which is 0.01
    // / 2.5 of the way more.
    EXPECT_THAT(level.chaserTransform().position(),
                Near((from + catchPoint) * 0.5f + (catchPoint - from) * (0.01f / 2.5f)));

    Engine::Animator& runnerAnimator = level.Get<Engine::Animator>("Runner");
    // 1.26 + 1.22 = 2.48 s, just short of the tween's end; the next 0.04 s cross it and bring the
    // grab.
    level.Run(1.22f);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("Grab"), 0);
    level.Run(0.04f);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("Grab"), 1);
    // The grab is a phase of its own: state, catch trigger and camera stay unchanged until the
    // tenth of a second is over.
    EXPECT_EQ(level.chaser().GetState(), State::GoingToCatchPlayer);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("Catch"), 0);
    EXPECT_TRUE(CameraFollower::Instance()->CanFollow());

    // Now at 2.6 s: the state changes, both characters get their catch triggers and the camera
    // stops following.
    level.Run(0.08f);
    EXPECT_EQ(level.chaser().GetState(), State::CatchPlayer);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("Catch"), 1);
    EXPECT_FALSE(CameraFollower::Instance()->CanFollow());
    EXPECT_EQ(runnerAnimator.TriggerCount("CatchByAI"), 1);
}

TEST(FollowerAITest, SentToTheFinishDuringItsCatchItCatchesOnUndisturbed) {
    ChaserLevel level(250.0f);
    const auto [from, catchPoint] = StartCatch(level);
    level.Run(1.0f);

    // Asks for the finish run 1 s into the catch; the request must be dropped, not kept for later.
    level.manager().FollowerAIPostLevel();
    EXPECT_EQ(level.chaser().GetState(), State::GoingToCatchPlayer);
    level.Run(1.0f);
    // 2 s of 2.5 are over, so 0.8 of the way is covered, just as without the request.
    EXPECT_THAT(level.chaserTransform().position(), Near(from + (catchPoint - from) * 0.8f));
    // 2.7 s in all, past the catch at 2.6 s.
    level.Run(0.7f);
    EXPECT_EQ(level.chaser().GetState(), State::CatchPlayer);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("PostLevel"), 0);
}

TEST(FollowerAITest, PostLevelRunFromFarStarts25BehindAtTwoThirdsOf125PercentOfHerSpeedEvenWhilePaused) {
    ChaserLevel level;
    level.PastIntro();
    const Engine::Vector3 runner = level.runnerTransform().position();

    level.manager().FollowerAIPostLevel();
    EXPECT_EQ(level.chaser().GetState(), State::PostLevel);
    EXPECT_THAT(level.chaserTransform().position(), Near(runner + Behind));
    // 125 percent of her 30 is 37.5. This is the speed reported and shown by the animator, while
    // the run itself covers two thirds of it, 25 units per second.
    EXPECT_FLOAT_EQ(level.chaser().GetSpeed(), 37.5f);
    EXPECT_FLOAT_EQ(level.chaserAnimator().GetFloat("Speed"), 37.5f);

    // With the time scale at 0 the run must still advance 25 units in 1 s, so it is timed in
    // unscaled time.
    level.runtime.time().SetTimeScale(0.0f);
    level.Run(1.0f);
    EXPECT_NEAR(level.chaserTransform().position().z, runner.z + Behind.z + 25.0f, 0.01f);

    const float left = LevelTest::Level::FinishZ - 1.0f - level.chaserTransform().position().z;
    // The run ends 1 unit before the finish line. Stopping one step short of the arrival and then
    // running two steps pins the trigger to the arrival itself.
    level.Run(left / 25.0f - Step);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("PostLevel"), 0);
    level.Run(2 * Step);
    EXPECT_EQ(level.chaserAnimator().TriggerCount("PostLevel"), 1);
    EXPECT_THAT(level.chaserTransform().position(),
                Near(Engine::Vector3(0, 0, LevelTest::Level::FinishZ - 1.0f)));
}

TEST(FollowerAITest, PostLevelRunFromCloseStartsWhereTheChaserIsAtItsLastMeasuredSpeed) {
    // At this rate the second hit comes at 27.5, which leaves the chaser in the close state rather
    // than catching.
    ChaserLevel level(375.0f);
    level.PastIntro();
    level.HitThenDrift();
    level.Hit();
    ASSERT_EQ(level.chaser().GetState(), State::CloseToPlayer);
    // Gives the chaser a step of following after the hit, before its position and speed are taken
    // for comparison.
    level.StepOnce();
    const Engine::Vector3 from = level.chaserTransform().position();
    const float measured = level.chaser().GetSpeed();

    level.manager().FollowerAIPostLevel();
    EXPECT_THAT(level.chaserTransform().position(), Near(from));
    EXPECT_FLOAT_EQ(level.chaser().GetSpeed(), measured);

    level.Run(1.0f);
    // The same two thirds as in the run from far away, applied here to the measured speed.
    EXPECT_NEAR(level.chaserTransform().position().z - from.z, measured * 2.0f / 3.0f, 0.01f);
}

} // namespace
} // namespace ChaserTest
