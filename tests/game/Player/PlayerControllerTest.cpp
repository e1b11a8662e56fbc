// The runner: steering and its edge cases, progress, the speed stages and their drift, hits, side
// pushes, jumps, and the two ends of her run (the catch and the finish run-out).
#include "tests/game/Player/RunnerFixture.h"

#include <gmock/gmock.h>

namespace RunnerTest {
namespace {

using LevelTest::Near;
using ::testing::ElementsAreArray;

// The preparation for cases that start from the freshly built level.
void Nothing(RunnerLevel&) {}

TEST(PlayerControllerTest, BeforeTheHandOverAPressStartsNoDragButSheRunsForwardAtTheNormalSpeed) {
    // The false leaves out the hand-over, so she runs but has no control yet.
    RunnerLevel level(ConstantCurve(1.0f), false);
    level.Drag(540, 1080);
    level.Run(1.0f);

    EXPECT_FALSE(level.runner->CanControl());
    EXPECT_EQ(level.Position().x, 0.0f);
    // 30 * 1.02 = 30.6 units: the second of this run and 0.02 s that she has run outside it. Her
    // forward run does not wait for control.
    EXPECT_NEAR(level.Position().z, 30.0f * 1.02f, 1e-3f);
    EXPECT_THAT(level.body->velocity(), Near(Vector3(0, 0, 30)));
}

TEST(PlayerControllerTest, TheStepsOfTheFrameOfAPressDoNotSteerAndTheNextFrameDoes) {
    RunnerLevel level;
    // The hand-over took the released pointer at (0, 0) as reference: steering in the press frame
    // would pull her 16 units to the right at once.
    level.pointer->Press({540, 500});
    // One long frame with three physics steps in it. The press belongs to the whole frame, so none
    // of the three may steer, not just the first.
    level.runtime.Frame(3 * Step);
    EXPECT_EQ(level.Position().x, 0.0f);

    level.pointer->MoveTo({540 + 2 * PixelsPerUnit, 500});
    level.runtime.Frame(Step);
    EXPECT_GT(level.Position().x, 0.0f);
}

struct SteeringCase {
    const char* name;
    json curve;
    float dragPixels;
    float x;
    float yaw;
};

// Half the screen, 540 pixels, is worth 16 units, which the gain scales and the side limits of 10
// then cut off. At the limit she keeps her turn of 40 degrees because the target stays out of
// reach; where she reaches it, the turn goes back to 0.
TEST(PlayerControllerTest, SheSteersToTheDragTargetWithinTheSideLimitsByTheGainAtTheSignedDisplacement) {
    // The curve runs from -0.5 at -1 to 1 at 1, so it shows which sign it is read at. A drag of
    // 270 pixels is 8 units: to the right 8 * 1 = 8, to the left -8 * 0.5 = -4. Using the negative
    // gain as it stands would send her to +4.
    const json signedGain = json::array({{{"time", -1}, {"value", -0.5}}, {{"time", 1}, {"value", 1}}});
    const SteeringCase cases[] = {
        {"half the screen right: target 16, held at the limit and turned 40 degrees", ConstantCurve(1), 540,
         10, 40},
        {"half the screen left", ConstantCurve(1), -540, -10, -40},
        {"a gain of 1 to the right: target reached, turned back", signedGain, 270, 8, 0},
        {"a gain of -0.5 to the left acts as 0.5", signedGain, -270, -4, 0},
    };
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level(c.curve);
        level.Drag(540, 540 + c.dragPixels);
        // Four seconds are enough for her to settle, so the case compares the end state and not a
        // point on the way.
        level.Run(4.0f);
        EXPECT_NEAR(level.Position().x, c.x, 1e-3f);
        EXPECT_NEAR(level.Yaw(), c.yaw, 0.01f);
    }
}

struct StopSteeringCase {
    const char* name;
    LevelAction stop;
    // Where she ends, from where she was when she stopped steering.
    float moves;
};

TEST(PlayerControllerTest, HerRotationEasesBackToZeroOnceSheIsNotSteering) {
    const StopSteeringCase cases[] = {
        {"the button released: she stays where she is", [](RunnerLevel& l) { l.pointer->Release(); }, 0.0f},
        {"the target within 1.5 units: she still moves to it",
         [](RunnerLevel& l) {
             // Puts the pointer one unit to the right of where she is now, measured from the press
             // at 540. That is inside the 1.5 units within which she no longer turns, but she
             // still covers the distance.
             l.pointer->MoveTo({540 + (l.Position().x + 1) * PixelsPerUnit, 500});
         },
         1.0f},
    };
    for (const StopSteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        level.Drag(540, 1080);
        level.Run(0.2f);
        // Makes sure that she is clearly turned first. Without it the easing back to zero would
        // also pass for a runner who had not turned at all.
        ASSERT_GT(level.Yaw(), 15.0f);
        const float x = level.Position().x;

        c.stop(level);
        level.Run(3.0f);
        EXPECT_NEAR(level.Yaw(), 0.0f, 0.01f);
        EXPECT_NEAR(level.Position().x, x + c.moves, 1e-2f);
    }
}

TEST(PlayerControllerTest, ProgressIsTheShareOfTheStartDistanceCoveredAndIsNotClamped) {
    struct ProgressCase {
        const char* name;
        float z;
        float progress;
    };
    // She started at the origin, so the start distance is the finish line's z.
    const float start = RunnerLevel::FinishZ;
    // Progress is 1 minus the present distance to the finish over the start distance. At -0.1 of
    // the way the distance is 1.1 and the result -0.1; at 1.05 it is 0.05 and the result 0.95,
    // since the distance has no sign.
    const ProgressCase cases[] = {
        {"at the start", 0.0f, 0.0f},
        {"half-way", 0.5f * start, 0.5f},
        {"farther away than at the start", -0.1f * start, -0.1f},
        {"at the finish line", start, 1.0f},
        {"past it, falling again", 1.05f * start, 0.95f},
    };
    // One level serves all the cases, which works because the start distance is kept from the
    // beginning and moving her does not renew it.
    RunnerLevel level;
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        level.transform().SetPosition({0, 0, c.z});
        level.StillFrame();
        EXPECT_NEAR(level.progress.back(), c.progress, 1e-5f);
    }
}

// The before action brings her to the stage the case starts from; the operation is the single call
// whose speed and events are checked.
struct StageCase {
    const char* name;
    LevelAction before;
    std::function<void(PlayerController&)> operation;
    float speed;
    // Runner and hub events raised by the operation, in order.
    std::vector<std::string> raised;
    // Cheers played in all, the operation's and those before it.
    int cheers;
};

TEST(PlayerControllerTest, BoostsAndDeBoostsMoveBetweenTheStages) {
    const auto boost = [](PlayerController& p) { p.Boost(); };
    const auto deBoost = [](PlayerController& p) { p.DeBoost(); };
    const auto toNormal = [](RunnerLevel& l) { l.RunToNormalSpeed(); };
    // The stages are Low at 20, Normal at 30, High at 40 and Super at 50. A boost's result depends
    // on both the current speed and the boosts counted in a row, and a de-boost's on the speed
    // alone.
    const StageCase cases[] = {
        {"a boost at the normal speed goes High", Nothing, boost, 40, {"high", "boosted"}, 0},
        {"the sixth boost in a row, above 30, goes Super with a cheer",
         [](RunnerLevel& l) { l.Boosts(5); },
         boost,
         50,
         {"max", "boosted"},
         1},
        {"a sixth boost at exactly 30 goes High without a cheer",
         [&](RunnerLevel& l) {
             // The five boosts stay counted while she drifts back to 30. The next one is therefore
             // the sixth, but from exactly 30 it still goes to High and not to Super.
             l.Boosts(5);
             toNormal(l);
         },
         boost,
         40,
         {"high", "boosted"},
         0},
        {"the seventh then goes Super, still without a cheer",
         [&](RunnerLevel& l) {
             // With six counted and her speed at 40, the seventh goes to Super. The cheer stays
             // out here as well, so it needs both the sixth boost and the step to Super.
             l.Boosts(5);
             toNormal(l);
             l.Boosts(1);
         },
         boost,
         50,
         {"max", "boosted"},
         0},
        {"a boost at Super is ignored and not counted",
         [](RunnerLevel& l) { l.Boosts(6); },
         boost,
         49.92f,
         {},
         1},
        {"a boost below 30 sets 30 without a runner event",
         [](RunnerLevel& l) { l.runner->DeBoost(); },
         boost,
         30,
         {"boosted"},
         0},
        {"a de-boost above 40 goes High", [](RunnerLevel& l) { l.Boosts(6); }, deBoost, 40, {"high"}, 1},
        {"a de-boost at 35, on the way down from 40, goes Normal",
         [](RunnerLevel& l) {
             // From 40 she loses 2 units per second, so after 2.5 seconds she is at 40 - 5 = 35,
             // between Normal and High.
             l.runner->Boost();
             l.Run(2.5f);
         },
         deBoost,
         30,
         {"normal"},
         0},
        {"a de-boost at 30 goes Low", Nothing, deBoost, 20, {}, 0},
        {"a de-boost at 20 changes nothing", [](RunnerLevel& l) { l.runner->DeBoost(); }, deBoost, 20, {}, 0},
        {"the normal speed set from Super",
         [](RunnerLevel& l) { l.Boosts(6); },
         [](PlayerController& p) { p.SetNormalSpeed(); },
         30,
         {"normal"},
         1},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        c.before(level);
        // Marks the end of what the preparation raised, so that its boosts do not appear among the
        // operation's events.
        const std::size_t heardBefore = level.heard.size();
        c.operation(*level.runner);
        // The 49.92 of the ignored boost is 50 less one 0.02 s step of drift at 4 units per
        // second, 0.08. A boost that took effect would have set 50 again.
        EXPECT_NEAR(level.runner->Speed(), c.speed, 1e-3f);
        EXPECT_THAT(level.HeardSince(heardBefore), ElementsAreArray(c.raised));
        EXPECT_EQ(level.Played("yay"), c.cheers);
    }
}

struct DriftCase {
    const char* name;
    LevelAction before;
    std::function<void(PlayerController&)> change;
    // Seconds after the change; -1 for never.
    float high;
    // Counted from the change and not from reaching High: from Super that is 2.5 + 4.9 = 7.4
    // seconds.
    float normal;
};

TEST(PlayerControllerTest, TheSpeedDriftsBackToNormalTwiceAsFastAboveHigh) {
    // From 50 to 40 in 2.5 s is 4 units per second, and below that it is 2, in both directions.
    // Ten units at 2 per second would take 5 s; the expected 4.9 s lets Normal be reported
    // slightly before.
    const DriftCase cases[] = {
        {"from Super: High after 2.5 s, Normal about 4.9 s later", [](RunnerLevel& l) { l.Boosts(5); },
         [](PlayerController& p) { p.Boost(); }, 2.52f, 7.4f},
        {"from Low: Normal after about 4.9 s", Nothing, [](PlayerController& p) { p.DeBoost(); }, -1.0f,
         4.9f},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        c.before(level);
        // The preparation has already raised High, so the search for the event has to begin at the
        // moment of the change.
        const float changed = level.Now();
        c.change(*level.runner);
        level.Run(8.0f);
        const float high = level.FirstTime("high", changed);
        // A negative result means that the event did not come. It is compared as it is, since
        // taking off the start time would turn it into some other number.
        EXPECT_NEAR(high < 0 ? high : high - changed, c.high, 0.03f);
        EXPECT_NEAR(level.FirstTime("normal", changed) - changed, c.normal, 0.03f);
    }
}

// The hitter stands at hitterX, positive being to her right. isLeft is the expected animator flag,
// which names the side she reacts to and not the side of the hitter.
struct HitCase {
    const char* name;
    std::function<void(PlayerController&, const Engine::Transform&)> hit;
    float hitterX;
    const char* trigger;
    bool isLeft;
    bool splashed;
};

TEST(PlayerControllerTest, AHitReactsOnTheHittersSideAndThrowsHerOffBalance) {
    // The leg hit comes from x 2, the same side that sets the flag for the body hit, and the flag
    // must still be false. That is what shows the side is not looked at.
    const HitCase cases[] = {
        {"a body hit from her right reacts to the left", [](PlayerController& p, auto& h) { p.HitToBody(h); },
         2, "HitBody", true, false},
        {"a head hit from her left", [](PlayerController& p, auto& h) { p.HitToHead(h); }, -2, "HitHead",
         false, false},
        {"a leg hit looks at no side", [](PlayerController& p, auto& h) { p.HitToLeg(h); }, 2, "HitBack",
         false, false},
        {"a water splash is a head hit and a splashed run",
         [](PlayerController& p, auto& h) { p.WaterSplashed(h); }, 2, "HitHead", true, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        c.hit(*level.runner, level.Hitter(c.hitterX));

        EXPECT_EQ(level.animator->TriggerCount(c.trigger), 1);
        EXPECT_EQ(level.animator->GetBool("IsLeft"), c.isLeft);
        EXPECT_EQ(level.animator->GetBool("Splashed"), c.splashed);
        // All four kinds of hit share what follows the animation: one hub event, one sound and one
        // set of particles. The splash runs through the head hit and must not double them.
        EXPECT_EQ(level.Count("unbalanced"), 1);
        EXPECT_EQ(level.Played("death"), 1);
        EXPECT_EQ(level.Spawned("DeBoostEffect").size(), 1u);
        // Through the hub, her own de-boost.
        EXPECT_EQ(level.runner->Speed(), 20.0f);
    }
}

TEST(PlayerControllerTest, AHitStartsTheBoostCountAgain) {
    RunnerLevel level;
    level.Boosts(5);
    // The hit lowers her by one stage, from High to 30, and also clears the five boosts counted so
    // far.
    level.runner->HitToBody(level.Hitter(2));
    EXPECT_EQ(level.runner->Speed(), 30.0f);

    // Without the reset these would be the seventh and eighth boosts, and the second would go Super.
    level.Boosts(2);
    // Counted afresh, these are the first and second boosts, so neither of them may reach Super.
    EXPECT_EQ(level.Count("max"), 0);
}

TEST(PlayerControllerTest, OnceCaughtAHitOnlyPlaysItsReactionAndABoostIsNotReported) {
    RunnerLevel level;
    // The catch counts from the call itself: no frame runs before the hit and the boost, and both
    // are already treated as coming after her end.
    level.runner->CatchByAI(level.Position() + Vector3(0, 0, 10), 2.5f);
    level.runner->HitToBody(level.Hitter(2));
    level.runner->Boost();

    EXPECT_EQ(level.animator->TriggerCount("HitBody"), 1);
    EXPECT_EQ(level.Count("unbalanced"), 0);
    EXPECT_EQ(level.Played("death"), 0);
    EXPECT_TRUE(level.Spawned("DeBoostEffect").empty());
    EXPECT_EQ(level.Count("boosted"), 0);
}

// The copies keep the template's own rotation but follow her position. Both are checked while she
// is turned by 30 degrees, since without a turn of her own a copy that took it over would look the
// same.
TEST(PlayerControllerTest,
     BoostAndDeBoostParticlesAppearSixUnitsAboveHerTurnedAsTheTemplateAndTravelWithHer) {
    struct ParticleCase {
        const char* name;
        std::function<void(PlayerController&)> play;
        const char* copy;
        float yaw;
    };
    const ParticleCase cases[] = {
        {"boost, from a turned template", [](PlayerController& p) { p.PlayBoostEffect(); }, "BoostEffect",
         TurnedBoostYaw},
        {"de-boost", [](PlayerController& p) { p.PlayDeBoostEffect(); }, "DeBoostEffect", 0},
    };
    for (const ParticleCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        // Turned herself, as while steering: the copy does not add her turn to the template's.
        level.transform().SetEulerAngles({0, 30, 0});
        c.play(*level.runner);
        const auto copies = level.Spawned(c.copy);
        ASSERT_EQ(copies.size(), 1u);
        // Euler angles may come back as a value near 360, so the yaw is compared as a signed
        // difference from 0: 350 degrees would count as -10.
        EXPECT_NEAR(Engine::Math::DeltaAngle(0, copies[0]->transform().eulerAngles().y), c.yaw, 1e-3f);
        EXPECT_THAT(copies[0]->transform().position(), Near(level.Position() + Vector3(0, 6, 0)));
        // She moves on during this half second. The same offset afterwards shows that the
        // particles are carried along and not left where they were made.
        level.Run(0.5f);
        EXPECT_THAT(copies[0]->transform().position(), Near(level.Position() + Vector3(0, 6, 0)));
    }
}

TEST(PlayerControllerTest, ASidePushMovesHerOneUnitAwayFromTheHittersSideInAQuarterSecond) {
    struct PushCase {
        const char* name;
        float hitterX;
        float x;
    };
    // The sign of the push is the opposite of the hitter's side. With the hitter exactly at her x
    // there is no side, and the push goes to the right, as for a hitter on her left.
    const PushCase cases[] = {
        {"a hitter on her right pushes her left", 2, -1},
        {"a hitter on her left pushes her right", -2, 1},
        {"a hitter at her x pushes her right", 0, 1},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        level.runner->MovePlayerToSide(level.Hitter(c.hitterX), 1.0f);
        // About half-way through the quarter second she must be between the start and the goal, so
        // the push is a movement and not a jump. 0.12 + 0.14 = 0.26 s is then just past its end.
        level.Run(0.12f);
        EXPECT_GT(std::abs(level.Position().x), 0.1f);
        EXPECT_LT(std::abs(level.Position().x), 0.99f);
        level.Run(0.14f);
        EXPECT_NEAR(level.Position().x, c.x, 1e-4f);
    }
}

// The two obstacles come one frame apart, well inside the quarter second of the first push. Adding
// both up would leave her at 2; ignoring the second push leaves her at 1, while both hits are
// still counted.
TEST(PlayerControllerTest, APushDuringAPushDoesNothingButItsHitStillUnbalancesHer) {
    RunnerLevel level;
    // As a side obstacle does it: the hit, then the push.
    for (int obstacle = 0; obstacle < 2; ++obstacle) {
        Engine::Transform& hitter = level.Hitter(-2);
        level.runner->HitToBody(hitter);
        level.runner->MovePlayerToSide(hitter, 1.0f);
        level.runtime.Frame(Step);
    }
    level.Run(0.5f);
    EXPECT_NEAR(level.Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(level.Count("unbalanced"), 2);
}

TEST(PlayerControllerTest, DuringAPushHerStepsStopAndTheFirstStepAfterItClampsHerInsideTheLimits) {
    RunnerLevel level;
    // From 9.5 a push of one unit to the right ends at 10.5, half a unit outside the limit of 10.
    level.transform().SetPosition(level.Position() + Vector3(9.5f, 0, 0));
    level.runner->MovePlayerToSide(level.Hitter(0), 1.0f);
    // Boosted after the last step: a step would slow her and give the body her new speed.
    level.runner->Boost();
    level.Run(0.26f);
    // She may stand outside the limit here because the clamp belongs to her running step, which
    // does not run during a push. For the same reason the speed is still 40 and the body keeps the
    // velocity of 30 from the step before the boost.
    EXPECT_NEAR(level.Position().x, 10.5f, 1e-4f);
    EXPECT_EQ(level.runner->Speed(), 40.0f);
    EXPECT_THAT(level.body->velocity(), Near(Vector3(0, 0, 30)));

    // The first step after the push does both again: it brings her back to exactly 10 and lets the
    // speed drift down from 40.
    level.runtime.Frame(Step);
    EXPECT_EQ(level.Position().x, 10.0f);
    EXPECT_LT(level.runner->Speed(), 40.0f);
}

TEST(PlayerControllerTest, APressDuringAPushStartsNoDragAndTheEarlierReferenceStaysInForce) {
    RunnerLevel level;
    // A press without a movement: it sets the drag reference at 540 and gives her nothing to steer
    // to. The reference outlasts the release that follows.
    level.Drag(540, 540);
    level.pointer->Release();
    level.runtime.Frame(Step);

    level.runner->MovePlayerToSide(level.Hitter(-2), 1.0f);
    level.pointer->Press({540 + 4 * PixelsPerUnit, 500});
    level.Run(3.0f);
    // Four units' worth right of the first press, which she steers to; a reference taken by the
    // second press would have kept her where the push left her.
    EXPECT_NEAR(level.Position().x, 4.0f, 1e-2f);
}

TEST(PlayerControllerTest, APushThatEndsAfterACatchOrAFinishLeavesHerOutOfTheRun) {
    struct EndCase {
        const char* name;
        LevelAction end;
    };
    const EndCase cases[] = {
        {"caught during the push",
         [](RunnerLevel& l) { l.runner->CatchByAI(l.Position() + Vector3(0, 0, 10), 2.5f); }},
        {"across the finish during the push",
         [](RunnerLevel& l) { l.runner->ReachPostLevel(*l.finishLine, 0, l.runner->gameObject()); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        // Above Normal the speed falls in a running step. At 30 such a step would leave it
        // unchanged, and a runner wrongly back in the run could go unnoticed.
        level.runner->Boost();
        level.runner->MovePlayerToSide(level.Hitter(-2), 1.0f);
        level.runtime.Frame(Step);
        c.end(level);
        // Taken after the end and not before, because a catch changes the speed itself.
        const float speed = level.runner->Speed();

        // Half a second takes her past the end of the push at 0.25 s, the moment at which she
        // would otherwise go back to running.
        level.Run(0.5f);
        // A running step would have changed her speed.
        EXPECT_EQ(level.runner->Speed(), speed);
    }
}

// The jumps start at 0 and 0.5 seconds and each has its own landing. The flag does not count them:
// at 0.5 + 0.52 = 1.02 s the first has landed and the flag is down, although the second is still
// under way.
TEST(PlayerControllerTest, TwoOverlappingJumpsEachLandOnceAndTheFirstLandingEndsIsJumping) {
    RunnerLevel level;
    const float start = level.Now();
    level.runner->Jump();
    EXPECT_TRUE(level.runner->IsJumping());
    level.Run(0.5f);
    level.runner->Jump();
    level.Run(0.52f);
    EXPECT_FALSE(level.runner->IsJumping());
    level.Run(0.5f);

    EXPECT_EQ(level.Count("jump"), 2);
    EXPECT_EQ(level.Count("land"), 2);
    EXPECT_NEAR(level.FirstTime("land", start) - start, JumpSeconds, Step);
    // The search begins at 1.1 s to skip the first landing and find that of the second jump, which
    // started half a second later.
    EXPECT_NEAR(level.FirstTime("land", start + 1.1f) - start, 0.5f + JumpSeconds, Step);
}

// The catch takes hold within the call: she is dead, her body is kinematic and at rest and her
// speed is 20 before a frame has run. From then on the drag alone moves her.
TEST(PlayerControllerTest, ACatchStopsHerBodyAndDragsHerToTwoUnitsPastTheCatchPoint) {
    RunnerLevel level;
    const Vector3 start = level.Position();
    level.runner->CatchByAI(start + Vector3(0, 0, 10), 2.5f);
    EXPECT_TRUE(level.runner->IsDead());
    EXPECT_TRUE(level.body->isKinematic());
    EXPECT_THAT(level.body->velocity(), Near(Vector3(0.0f)));
    EXPECT_EQ(level.runner->Speed(), 20.0f);

    level.Run(1.26f);
    // The drag is even: 12 units in 2.5 s, so after 1.26 s she has covered 12 * 1.26 / 2.5 = 6.048
    // units.
    EXPECT_THAT(level.Position(), Near(start + Vector3(0, 0, 12 * 1.26f / 2.5f)));
    level.Run(1.24f);
    EXPECT_THAT(level.Position(), Near(start + Vector3(0, 0, 12)));

    // Caught, she no longer runs out at the finish.
    level.runner->ReachPostLevel(*level.finishLine, 0, level.runner->gameObject());
    level.Run(1.0f);
    EXPECT_THAT(level.Position(), Near(start + Vector3(0, 0, 12)));
    EXPECT_EQ(level.runner->Speed(), 20.0f);
    EXPECT_TRUE(level.finishLine->ShowRequests().empty());
}

// The run-out goes at two thirds of her speed, 40 * 2 / 3 = 26.7 units per second, measured in
// real time. Both time scales therefore have to give the same positions after the same wait.
TEST(PlayerControllerTest, CrossingTheFinishAtSpeed40SheRunsOutAt26Point7UnitsPerSecondEvenInASlowedGame) {
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        RunnerLevel level;
        level.transform().SetPosition({0, 0, RunnerLevel::FinishZ});
        level.runner->Boost();
        level.runtime.time().SetTimeScale(timeScale);
        level.runner->ReachPostLevel(*level.finishLine, 0, level.runner->gameObject());

        // Real seconds; a whole number of physics steps at either scale.
        level.Run(0.32f);
        EXPECT_NEAR(level.Position().z, RunnerLevel::FinishZ + 40.0f * 2 / 3 * 0.32f, 1e-3f);
        // The 10 units take 10 / 26.7 = 0.375 s. After 0.36 s she is still on her way and enabled,
        // and after 0.40 s she has arrived and is disabled.
        level.Run(0.04f);
        EXPECT_TRUE(level.runner->enabled());
        level.Run(0.04f);
        EXPECT_THAT(level.Position(), Near(Vector3(0, 0, RunnerLevel::FinishZ + 10)));
        EXPECT_FALSE(level.runner->enabled());
    }
}

// The end of the run-out has to leave her at rest, facing straight ahead, with root motion on so
// that her animation can move her, and entered in the show for the rank she crossed with: rank 0
// gives stage 3 and the timeline.
TEST(PlayerControllerTest, AtTheEndOfHerRunOutSheStopsAndHandsHerselfOverToTheShowOnce) {
    RunnerLevel level;
    level.transform().SetPosition({0, 0, RunnerLevel::FinishZ});
    // At speed 40 the run-out takes 0.375 s, so the 0.4 s below are enough to see its end.
    level.runner->Boost();
    level.runner->ReachPostLevel(*level.finishLine, 0, level.runner->gameObject());
    EXPECT_FALSE(level.runner->CanControl());

    level.Run(0.4f);
    EXPECT_THAT(level.Position(), Near(Vector3(0, 0, RunnerLevel::FinishZ + 10)));
    EXPECT_THAT(level.transform().eulerAngles(), Near(Vector3(0.0f)));
    EXPECT_TRUE(level.animator->applyRootMotion());
    ASSERT_EQ(level.finishLine->ShowRequests().size(), 1u);
    EXPECT_EQ(level.finishLine->ShowRequests()[0].target, &level.runner->gameObject());
    EXPECT_EQ(level.finishLine->ShowRequests()[0].targetStage, 3);
    EXPECT_TRUE(level.finishLine->ShowRequests()[0].timeLine);
    EXPECT_EQ(level.runner->Speed(), 0.0f);
    EXPECT_FALSE(level.runner->enabled());

    // Disabled, she reports no more progress, and a second crossing does nothing.
    const std::size_t reports = level.progress.size();
    // A different rank this time. Had the second crossing been accepted, the finish line would
    // hold another request next to the first.
    level.runner->ReachPostLevel(*level.finishLine, 1, level.runner->gameObject());
    level.Run(1.0f);
    EXPECT_EQ(level.progress.size(), reports);
    EXPECT_EQ(level.finishLine->ShowRequests().size(), 1u);
}

// Every hit and boost reaches her animation and her particles, so content without them does not load.
TEST(PlayerControllerTest, ContentWithoutHerAnimationOrParticlesIsAnError) {
    RunnerLevel level(ConstantCurve(1.0f), false);
    const Engine::ComponentType& type = level.runtime.types().Of<PlayerController>();
    // The complete runner passes the same check first, so the faults listed for the bare one come
    // from what it lacks.
    EXPECT_THAT(type.Check(*level.runner, level.runtime.types()), ::testing::IsEmpty());
    Engine::GameObject& bare = level.runtime.CreateObject("Bare");
    // The faults are compared as one text, so their order counts too: first the fields that are
    // not set, then the components missing from the object.
    EXPECT_EQ(Engine::FaultsText(type.Check(bare.AddComponent<PlayerController>(), level.runtime.types())),
              "runnerAnimation: must be set\nboostParticle: must be set\ndeBoostParticle: must be set\n"
              "its object has no Rigidbody, which this component needs\n"
              "its object has no Collider, which this component needs\n"
              "its object has no Animator, which this component needs");
    // Removed before a frame runs, so the incomplete controller does not get as far as being
    // updated.
    level.runtime.Destroy(bare);
}

} // namespace
} // namespace RunnerTest
