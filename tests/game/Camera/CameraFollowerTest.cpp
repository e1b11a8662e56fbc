// The camera rig: following with and without lag, the intro's timeline and end pose, the lose view.
#include "tests/game/Camera/CameraFixture.h"

#include <gmock/gmock.h>

namespace CameraTest {
namespace {

using LevelTest::Near;
using Quenwick::Corvane::CameraFollower;

// Each case is a single frame: the runner starts at the origin with the camera at Offset, so
// runnerMove is also her new position and expected is a world position.
struct FollowCase {
    const char* name;
    float speed;
    Engine::Vector3 runnerMove;
    Engine::Vector3 expected;
};

TEST(CameraFollowerTest, FollowSmoothsSideAndHeightOnlyAndSnapsOnceTheFactorReachesOne) {
    // With a step of 0.02, speed 5 gives a factor of 0.1: x covers 0.4 of its 4 units and height
    // goes from 6 to 6.2 on its way to 8, while z takes its full value at once. Speed 500 gives a
    // factor of 10, which unclamped would throw x out to 40.
    const FollowCase cases[] = {
        {"along the track only: no lag", 5.0f, {0, 0, 30}, {0, 6, 18}},
        {"side and height lag by speed x step", 5.0f, {4, 2, 0}, {0.4f, 6.2f, -12}},
        {"speed x step of 1 snaps", 50.0f, {4, 2, 0}, {4, 8, -12}},
        {"the factor is clamped", 500.0f, {4, 2, 0}, {4, 8, -12}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraLevel level(c.speed);
        level.runner->SetPosition(c.runnerMove);
        level.runtime.Frame(LevelTest::Step);
        EXPECT_THAT(level.camera->position(), Near(c.expected));
    }
}

TEST(CameraFollowerTest, IntroTravelsWithTheRunnerAndEndsAtTheFollowPoseAfterThreeSeconds) {
    for (const bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback ? "with a callback" : "without a callback");
        CameraLevel level;
        const Engine::Vector3 running{0, 0, 30};
        int calls = 0;
        level.rig->PlayPreLevelMove(withCallback ? Engine::Delegate<>::Callable([&] { ++calls; })
                                                 : Engine::Delegate<>());

        const Engine::Vector3 turned = Engine::Math::Euler(-14, 180, 0) * PreLevelOffset;
        // No frame has run yet, so the call itself must put the camera in its opening pose.
        EXPECT_THAT(level.camera->position(), Near(level.runner->position() + turned));
        level.RunMoving(1.5f, running);
        EXPECT_THAT(level.camera->position(), Near(level.runner->position() + turned));

        // 1.5 s and 1.48 s stop one step short of three seconds, and the next 0.04 s ends one step
        // past it, so the check does not hang on rounding at exactly 3 s.
        level.RunMoving(1.48f, running);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(level.rig->CanFollow());

        level.RunMoving(0.04f, running);
        EXPECT_EQ(calls, withCallback ? 1 : 0);
        EXPECT_TRUE(level.rig->CanFollow());
        EXPECT_EQ(level.camera->parent(), nullptr);
        EXPECT_FALSE(level.Exists("RotateCenter"));
        EXPECT_THAT(level.camera->position(), Near(level.runner->position() + Offset));

        level.RunMoving(1.0f, running);
        EXPECT_EQ(calls, withCallback ? 1 : 0);
        EXPECT_THAT(level.camera->position(), Near(level.runner->position() + Offset));
    }
}

TEST(CameraFollowerTest, LoseViewLooksBackAtTheRunnerFromAheadAndNeverFollowsAgain) {
    CameraLevel level;
    level.runner->SetPosition({2, 0, 50});
    level.runtime.Frame(LevelTest::Step);
    level.rig->PlayLoseCamera();
    level.Run(1.02f);

    EXPECT_THAT(level.camera->position(), Near(Engine::Vector3(2, 3, 62)));
    EXPECT_THAT(level.camera->forward(), Near(Engine::Vector3(0, 0, -1)));

    // The runner goes on to z = 80; a camera still following her would end at z = 68.
    level.RunMoving(1.0f, {0, 0, 30});
    EXPECT_THAT(level.camera->position(), Near(Engine::Vector3(2, 3, 62)));
}

TEST(CameraFollowerTest, TheNewestRigWinsAndRemovesTheOlderOne) {
    CameraLevel level;
    // A Ref reads as false once its object is gone. The level's camera and rig members are plain
    // pointers to the older rig, so they must not be used after the second Build.
    const Engine::Ref<Engine::GameObject> older(&level.camera->gameObject());
    level.Build(json::array({{{"name", "Camera2"}, {"components", {{{"type", "CameraFollower"}}}}}}));

    EXPECT_FALSE(older);
    EXPECT_EQ(CameraFollower::Instance().Get(), &level.Get<CameraFollower>("Camera2"));
}

} // namespace
} // namespace CameraTest
