// Spline following: steady speed along unevenly spaced points, placement and heading in the spline
// object's frame, stopping at the end, no motion while disabled, the fields content sets and the load
// check of the points.
#include "engine/spline/SplineFollower.h"

#include "engine/core/Runtime.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/JsonFields.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Vector3;

// The member order matters: runtime is declared first because the two references below it are
// initialised from objects it creates, and it is destroyed after everything that uses it.
class SplineFollowerTest : public ::testing::Test {
protected:
    SplineFollowerTest() {
        follower.SetSpline(&spline);
        // The callback counts instead of setting a flag, so a test can tell an end reported once
        // from one reported on each later step.
        follower.onEndReached += Engine::Delegate<>::Callable([this] { ++endsReached; });
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            runtime.Frame(Engine::Time::PhysicsStep);
    }
    Vector3 FollowerPosition() const { return follower.transform().position(); }

    Engine::Runtime runtime;
    Engine::SplineComputer& spline = runtime.CreateObject("Track").AddComponent<Engine::SplineComputer>();
    Engine::SplineFollower& follower = runtime.CreateObject("Runner").AddComponent<Engine::SplineFollower>();
    int endsReached = 0;
};

TEST_F(SplineFollowerTest, MovesTheSameLengthEveryStepHoweverThePointsAreSpaced) {
    // Crowded points, then a long straight, then a sharp bend: a follower stepping the curve parameter
    // evenly would crawl on the first and race on the second.
    spline.SetPoints({{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}, {0, 0, 12}, {6, 0, 14}, {6, 0, 30}});
    // At this speed the 101 steps below cover about 20 units. The straight lines between the
    // points already add up to more than 34, so the follower stays clear of the end, where a
    // shortened step would spoil the minimum.
    follower.SetFollowSpeed(10.0f);
    const float perStep = 10.0f * Engine::Time::PhysicsStep;

    // This step is taken before measuring begins. Together with the 100 measured ones it makes the
    // 101 in the distance check.
    Step();
    float shortest = 1e9f;
    float longest = 0.0f;
    for (int step = 0; step < 100; ++step) {
        const Vector3 before = FollowerPosition();
        Step();
        const float moved = glm::length(FollowerPosition() - before);
        shortest = std::min(shortest, moved);
        longest = std::max(longest, moved);
    }

    // The lower bound is looser because moved is a straight line between two positions: on a bend
    // it is a little shorter than the length travelled along the curve. It cannot be longer, so
    // the upper bound leaves room for numerical error only.
    EXPECT_GT(shortest, perStep * 0.99f);
    EXPECT_LT(longest, perStep * 1.001f);
    EXPECT_NEAR(follower.distance(), 101 * perStep, 1e-3f);
}

TEST_F(SplineFollowerTest, FollowsThePointsInTheSplineObjectsFrameAndFacesAlongTheCurve) {
    // Turned a quarter to the right, local forward is world +x.
    spline.transform().SetPosition({100, 0, 0});
    // Half of the ten units gives local (0, 0, 5). The turn makes that (5, 0, 0), and the spline
    // object's position adds 100 on x, hence the expected (105, 0, 0).
    spline.transform().SetEulerAngles({0, 90, 0});
    spline.SetPoints({{0, 0, 0}, {0, 0, 10}});
    // No frame runs in this test, so SetPercent itself has to place and turn the follower.
    follower.SetPercent(0.5);

    EXPECT_NEAR(glm::length(FollowerPosition() - Vector3(105, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(follower.transform().forward() - Vector3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(spline.length(), 10.0f, 1e-4f);
    EXPECT_DOUBLE_EQ(follower.percent(), 0.5);
}

TEST_F(SplineFollowerTest, StopsAtTheLastPointAndSaysSoOnce) {
    spline.SetPoints({{0, 0, 0}, {0, 0, 1}, {2, 0, 3}});
    follower.SetFollowSpeed(5.0f);

    // The points lie less than 4 units apart in total, while 200 steps at speed 5 would cover
    // about 20. Most steps therefore run after the end was reached, which is what makes the count
    // of one meaningful.
    Step(200);

    const Vector3 last = spline.points().back();
    EXPECT_NEAR(glm::length(FollowerPosition() - last), 0.0f, 1e-4f);
    EXPECT_TRUE(follower.reachedEnd());
    EXPECT_DOUBLE_EQ(follower.percent(), 1.0);
    EXPECT_EQ(endsReached, 1);
}

TEST_F(SplineFollowerTest, DisabledFollowerDoesNotMove) {
    spline.SetPoints({{0, 0, 0}, {0, 0, 100}});
    // A position off the spline, so that being placed on the curve while disabled would show up as
    // well as moving along it.
    follower.transform().SetPosition({7, 7, 7});
    follower.SetEnabled(false);

    Step(10);
    EXPECT_EQ(FollowerPosition(), Vector3(7, 7, 7));
    EXPECT_EQ(follower.distance(), 0.0f);

    follower.SetEnabled(true);
    Step(10);
    // No follow speed is set here, so the expected distance also pins the default speed at one
    // unit per second.
    EXPECT_NEAR(follower.distance(), 10 * Engine::Time::PhysicsStep, 1e-5f);
}

TEST(SplineContentTest, SplineAndFollowerLoadFromTheirFields) {
    Engine::Runtime runtime;
    Engine::RegisterSplineTypes(runtime.types());
    runtime.BeginBatch();
    Engine::Component& spline =
        runtime.types().Find("SplineComputer")->factory()(runtime.CreateObject("Track"));
    FillFields(spline, {{"points", {{0, 0, 0}, {0, 0, 10}}}});
    Engine::Component& follower =
        runtime.types().Find("SplineFollower")->factory()(runtime.CreateObject("Runner"));
    // The follower names its spline by the string "Track"; the map in the third argument ties that
    // name to the component made above. Both components have their fields before the batch is
    // committed.
    FillFields(follower, {{"spline", "Track"}, {"followSpeed", 5}}, {{"Track", &spline}});
    runtime.CommitBatch();

    runtime.Frame(Engine::Time::PhysicsStep);

    EXPECT_EQ(dynamic_cast<Engine::SplineComputer&>(spline).CheckDesignerValues(), "");
    // One step at the loaded speed of 5 moves 0.1 along +z, which shows that the speed and the
    // spline reference both arrived.
    EXPECT_NEAR(glm::length(follower.transform().position() - Vector3(0, 0, 0.1f)), 0.0f, 1e-5f);
}

struct PointsCase {
    std::vector<Vector3> points;
    const char* error;
};

class SplineDesignerValuesTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(SplineDesignerValuesTest, FewerThanTwoDistinctPointsIsALoadError) {
    Engine::Runtime runtime;
    Engine::SplineComputer& spline = runtime.CreateObject("Track").AddComponent<Engine::SplineComputer>();
    spline.SetPoints(GetParam().points);
    EXPECT_EQ(spline.CheckDesignerValues(), GetParam().error);
    // An unchecked bad spline still evaluates without harm.
    EXPECT_EQ(spline.length(), 0.0f);
    spline.Evaluate(0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineDesignerValuesTest,
    ::testing::Values(PointsCase{{}, "a spline needs at least two points, this one has 0"},
                      PointsCase{{{1, 2, 3}}, "a spline needs at least two points, this one has 1"},
                      PointsCase{{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
                                 "the spline's points are all in one place"}));

} // namespace
} // namespace EngineTest
