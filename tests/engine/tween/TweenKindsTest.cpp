// What each kind of tween does to its target: start, middle and end values under a linear ease,
// turns across the 0/360 seam in both modes, punches that come back to where they began and jumps
// that rise their power above the line.
#include "TweenFixture.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>

namespace EngineTest {
namespace {

using Engine::Ease;
using Engine::RotateMode;
using Engine::Transform;
using Engine::Tween;
using Engine::TweenEngine;
using Engine::Vector3;

class TweenKinds : public TweenFixture {
protected:
    // A target whose world and local values differ: a child at local (1, 2, 3) of a parent at (10, 0, 0).
    Transform& NewChild() {
        Engine::GameObject& parent = runtime.CreateObject("Parent");
        parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
        Transform& child = runtime.CreateObject("Child", &parent).transform();
        // The child's world position is (11, 2, 3), so a tween that confused world with local
        // values would miss its expected middle.
        child.SetLocalPosition({1.0f, 2.0f, 3.0f});
        return child;
    }
};

// One kind of tween: make starts it with a duration of one second, and read picks the property it
// should change, in world or local terms. The middle is expected after half a second under a
// linear ease.
struct KindCase {
    const char* name;
    std::function<Tween(TweenEngine&, Transform&)> make;
    std::function<Vector3(const Transform&)> read;
    Vector3 middle;
    Vector3 end;
};

Vector3 World(const Transform& t) {
    return t.position();
}
Vector3 Local(const Transform& t) {
    return t.localPosition();
}
Vector3 LocalScale(const Transform& t) {
    return t.localScale();
}
Vector3 WorldEuler(const Transform& t) {
    return t.eulerAngles();
}
Vector3 LocalEuler(const Transform& t) {
    return t.localEulerAngles();
}

TEST_F(TweenKinds, EachKindGoesFromItsStartThroughTheMiddleToItsEnd) {
    const KindCase cases[] = {
        {"move",
         [](TweenEngine& e, Transform& t) {
             // From the child's world position (11, 2, 3) the midpoint is (16, 3, 3).
             return e.Move(t, {21, 4, 3}, 1);
         },
         World,
         {16, 3, 3},
         {21, 4, 3}},
        {"local move",
         [](TweenEngine& e, Transform& t) {
             // Local values count from (1, 2, 3), not from the world position, which puts the
             // midpoint at (2, 2, 5).
             return e.LocalMove(t, {3, 2, 7}, 1);
         },
         Local,
         {2, 2, 5},
         {3, 2, 7}},
        {"move x",
         [](TweenEngine& e, Transform& t) { return e.MoveX(t, 15, 1); },
         World,
         {13, 2, 3},
         {15, 2, 3}},
        {"move y",
         [](TweenEngine& e, Transform& t) { return e.MoveY(t, 6, 1); },
         World,
         {11, 4, 3},
         {11, 6, 3}},
        {"move z",
         [](TweenEngine& e, Transform& t) { return e.MoveZ(t, -1, 1); },
         World,
         {11, 2, 1},
         {11, 2, -1}},
        {"local move x",
         [](TweenEngine& e, Transform& t) { return e.LocalMoveX(t, 5, 1); },
         Local,
         {3, 2, 3},
         {5, 2, 3}},
        {"scale",
         [](TweenEngine& e, Transform& t) { return e.Scale(t, Vector3(3, 1, 2), 1); },
         LocalScale,
         {2, 1, 1.5f},
         {3, 1, 2}},
        {"uniform scale",
         [](TweenEngine& e, Transform& t) { return e.Scale(t, 2.0f, 1); },
         LocalScale,
         {1.5f, 1.5f, 1.5f},
         {2, 2, 2}},
        {"rotate",
         [](TweenEngine& e, Transform& t) {
             // Neither parent nor child is turned at first, so half of 100 degrees reads as
             // exactly 50.
             return e.Rotate(t, {0, 100, 0}, 1);
         },
         WorldEuler,
         {0, 50, 0},
         {0, 100, 0}},
        {"local rotate",
         [](TweenEngine& e, Transform& t) {
             return e.LocalRotate(t, {40, 0, 0}, 1);
         },
         LocalEuler,
         {20, 0, 0},
         {40, 0, 0}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& target = NewChild();
        // The cases run one after another on the same clock, so each measures from its own start.
        const double start = runtime.time().unscaledTimeExact();
        c.make(tweens, target).SetEase(Ease::Linear);
        RunUntil(start + 0.5);
        ExpectNear(c.read(target), c.middle);
        RunUntil(start + 1.0);
        ExpectNear(c.read(target), c.end);
    }
}

TEST_F(TweenKinds, MovesAlongSeparateAxesShareOneTarget) {
    Transform& target = NewTransform();
    tweens.MoveX(target, 5, 1);
    tweens.MoveZ(target, 8, 0.5f);
    tweens.MoveY(target, -2, 0.75f);
    RunUntil(1.0);
    // The three moves overlap and end at different times. Each may write its own axis only: one
    // that wrote back a whole position remembered from its start would undo the others.
    EXPECT_EQ(target.position(), Vector3(5, -2, 8));
}

// Euler readings are folded into 0..360; the distance from an expected angle is read the short way.
float AngleFrom(float degrees, float expected) {
    // A reading of 359.99 against an expected 0 counts as 0.01 and not as nearly a full turn.
    return std::abs(Engine::Math::DeltaAngle(expected, degrees));
}

TEST_F(TweenKinds, BothRotateModesTurnTheShortWayAcrossTheSeam) {
    struct SeamCase {
        RotateMode mode;
        float fromYaw;
        float toYaw;
        float quarterYaw;
    };
    // The way across the seam from 350 to 10 is 20 degrees, so a quarter of it gives 355. The long
    // way round would be at 265 by then.
    for (const SeamCase c :
         {SeamCase{RotateMode::Fast, 350, 10, 355}, SeamCase{RotateMode::Shortest, 350, 10, 355},
          SeamCase{RotateMode::Fast, 10, 350, 5}, SeamCase{RotateMode::Shortest, 10, 350, 5}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.fromYaw << " to " << c.toYaw);
        Transform& target = NewTransform();
        target.SetEulerAngles({0, c.fromYaw, 0});
        const double start = runtime.time().unscaledTimeExact();
        tweens.Rotate(target, {0, c.toYaw, 0}, 1, c.mode).SetEase(Ease::Linear);
        RunUntil(start + 0.25);
        EXPECT_LT(AngleFrom(target.eulerAngles().y, c.quarterYaw), 0.01f);
        RunUntil(start + 0.5);
        // In each of the four cases the halfway point of the short way is the seam itself.
        EXPECT_LT(AngleFrom(target.eulerAngles().y, 0), 0.01f);
        RunUntil(start + 1.0);
        EXPECT_LT(AngleFrom(target.eulerAngles().y, c.toYaw), 0.01f);
    }
}

float DegreesBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the factor of two. The absolute value is needed because a quaternion and its negative are
    // the same rotation, and the cap keeps rounding from taking acos out of its domain.
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * Engine::Math::Rad2Deg;
}

TEST_F(TweenKinds, FastTurnsEachEulerComponentWhileShortestFollowsTheArc) {
    Transform& fast = NewTransform();
    Transform& shortest = NewTransform();
    // A turn about a single axis would look the same in both modes, so two components are turned.
    const Vector3 end(60, 90, 0);
    tweens.Rotate(fast, end, 1, RotateMode::Fast).SetEase(Ease::Linear);
    tweens.Rotate(shortest, end, 1, RotateMode::Shortest).SetEase(Ease::Linear);
    RunUntil(0.5);

    EXPECT_LT(DegreesBetween(fast.rotation(), Engine::Math::Euler(30, 45, 0)), 0.01f);
    // Being half the whole angle away from the start and also from the end places the rotation at
    // the middle of the shortest arc.
    const float whole = DegreesBetween(Engine::Math::Identity(), Engine::Math::Euler(end));
    EXPECT_NEAR(DegreesBetween(Engine::Math::Identity(), shortest.rotation()), whole / 2, 0.01f);
    EXPECT_NEAR(DegreesBetween(shortest.rotation(), Engine::Math::Euler(end)), whole / 2, 0.01f);
    // Guards the test itself: if both modes took the same path here, the checks above would not
    // tell them apart.
    EXPECT_GT(DegreesBetween(fast.rotation(), shortest.rotation()), 1.0f);
}

TEST_F(TweenKinds, PunchScaleSwingsOutByThePunchAndEndsExactlyWhereItBegan) {
    struct PunchCase {
        float elasticity;
        float lowest;
        int dipsBelowStart;
    };
    // Five swings of a tenth of a second each over a one-second punch of 0.5: the second swing peaks
    // at 0.8 of the punch on the far side, scaled by the elasticity.
    for (const PunchCase c : {PunchCase{0.0f, 1.0f, 0}, PunchCase{1.0f, 0.6f, 2}}) {
        SCOPED_TRACE(c.elasticity);
        Transform& target = NewTransform();
        Engine::Tween punch =
            tweens.PunchScale(target, {0.5f, 0, 0}, 1, 5, c.elasticity).SetEase(Ease::Linear);
        // Both extremes begin at the starting scale, so a punch that never dips leaves lowest at
        // exactly 1.
        float highest = 1.0f;
        float lowest = 1.0f;
        int dips = 0;
        while (punch.IsActive()) {
            const float before = target.localScale().x;
            Frames(1);
            const float x = target.localScale().x;
            highest = std::max(highest, x);
            lowest = std::min(lowest, x);
            // Adds one for each crossing from at or above the start to below it. Further frames
            // spent below do not count again.
            dips += before >= 1.0f && x < 1.0f;
            // The punch has no y part, so y must keep its value in every frame.
            EXPECT_EQ(target.localScale().y, 1.0f);
        }
        EXPECT_NEAR(highest, 1.5f, 1e-4f);
        EXPECT_NEAR(lowest, c.lowest, 1e-4f);
        EXPECT_EQ(dips, c.dipsBelowStart);
        // Compared without tolerance: leftover error would add up when the same object is punched
        // again and again.
        EXPECT_EQ(target.localScale(), Vector3(1.0f));
    }
}

TEST_F(TweenKinds, PunchRotationTurnsByThePunchAboutItsOwnAxesAndComesBack) {
    Transform& target = NewTransform();
    target.SetEulerAngles({0, 20, 0});
    // Taken after the turn to 20 degrees, so the punch is measured against this rotation and not
    // against identity.
    const Engine::Quaternion start = target.localRotation();
    tweens.PunchRotation(target, {0, 30, 0}, 1, 4).SetEase(Ease::Linear);
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        widest = std::max(widest, DegreesBetween(start, target.localRotation()));
    }
    // The angle is sampled once per frame and may miss the exact peak, which is why this tolerance
    // is much wider than the one for the return.
    EXPECT_NEAR(widest, 30.0f, 0.5f);
    EXPECT_LT(DegreesBetween(start, target.localRotation()), 1e-3f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenKinds, JumpArcsRisePowerAboveTheLineAndLandOnTheEnd) {
    Transform& target = NewTransform();
    target.SetPosition({0, 1, 0});
    tweens.Jump(target, {4, 3, 0}, 2, 2, 1).SetEase(Ease::Linear);
    // On the line from (0, 1, 0) to (4, 3, 0) plus the arcs' heights: tops at a quarter and three
    // quarters, back on the line halfway.
    RunUntil(0.25);
    // A quarter along the line the point is (1, 1.5, 0), and the top of the first arc adds the
    // power of 2 to its height.
    ExpectNear(target.position(), {1, 1.5f + 2, 0});
    RunUntil(0.5);
    ExpectNear(target.position(), {2, 2, 0});
    RunUntil(0.75);
    ExpectNear(target.position(), {3, 2.5f + 2, 0});
    RunUntil(1.0);
    // The landing is compared exactly, with no trace of an arc's height left over.
    EXPECT_EQ(target.position(), Vector3(4, 3, 0));
}

TEST_F(TweenKinds, LookAtTurnsToFaceThePointOnAnyAxis) {
    struct LookCase {
        Vector3 point;
        Vector3 middleForward;
    };
    // Both points lie 45 degrees away from the initial forward, one to the side and one above.
    // Halfway is therefore 22.5 degrees, a forward of about 0.383 across and 0.924 ahead.
    const float half = std::sin(22.5f * Engine::Math::Deg2Rad);
    const float halfCos = std::cos(22.5f * Engine::Math::Deg2Rad);
    for (const LookCase c :
         {LookCase{{10, 0, 10}, {half, 0, halfCos}}, LookCase{{0, 10, 10}, {0, half, halfCos}}}) {
        Transform& target = NewTransform();
        const double start = runtime.time().unscaledTimeExact();
        tweens.LookAt(target, c.point, 1).SetEase(Ease::Linear);
        RunUntil(start + 0.5);
        ExpectNear(target.forward(), c.middleForward);
        RunUntil(start + 1.0);
        // The target stands at the origin, so the normalised point is itself the direction to
        // face.
        ExpectNear(target.forward(), glm::normalize(c.point));
    }
}

TEST_F(TweenKinds, FloatCallsItsSetterEachUpdateAndLastWithTheExactEnd) {
    std::vector<float> values;
    tweens.Float(2, 4, 1, [&values](float value) { values.push_back(value); }).SetEase(Ease::Linear);
    // Runs a second longer than the tween, so a setter still called after the end would push the
    // count above 60.
    RunUntil(2.0);
    ASSERT_EQ(values.size(), 60u);
    // The first call comes after one frame of progress, 2 + 2/60, about 2.033; the start value
    // itself is not reported.
    EXPECT_NEAR(values.front(), 2 + 2 * Frame60, 1e-5f);
    // The thirtieth call falls at half a second, the middle between 2 and 4.
    EXPECT_NEAR(values[29], 3, 1e-5f);
    EXPECT_EQ(values.back(), 4.0f);
}

} // namespace
} // namespace EngineTest
