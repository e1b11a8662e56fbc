// Side obstacles, mud and jump triggers: what each does to the runner, and how obstacles are used up.
#include "engine/physics/SphereCollider.h"
#include "tests/game/Obstacles/ObstacleFixture.h"

#include <gmock/gmock.h>

namespace ObstacleTest {
namespace {

struct EffectCase {
    const char* element;
    const char* reaction;
    int unbalances;
    float pushedTo;
};

TEST(ObstacleTest, ObstaclesHitAndPushAwayFromTheirSideAndMudOnlyTripsHer) {
    // The side and the amount set in the level give the end position: the obstacle at x 3 pushes
    // by 2 to the left, the one at x -3 by its default of 1 to the right. The mud has an amount of
    // 5 and must still leave her at 0.
    const EffectCase cases[] = {
        {"RightObstacle", "HitBody", 1, -2.0f},
        {"LeftObstacle", "HitBody", 1, 1.0f},
        {"Mud", "HitBack", 1, 0.0f},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.element);
        ObstacleLevel level;
        if (std::string(c.element) == "Mud")
            level.Enter<Mud>(c.element, "Runner");
        else
            level.Enter<Obstacle>(c.element, "Runner");

        EXPECT_EQ(level.RunnerTrigger(c.reaction), 1);
        EXPECT_EQ(level.Unbalances(), c.unbalances);
        EXPECT_THAT(level.SoundsPlayed(), ::testing::ElementsAre("death"));
        // Longer than the quarter second a push takes, and still inside the intro, so no steering
        // can change her x.
        level.Run(0.3f);
        EXPECT_FLOAT_EQ(level.RunnerX(), c.pushedTo);
    }
}

TEST(ObstacleTest, WhicheverColliderEntersFirstUsesTheObstacleUp) {
    for (const char* first : {"Chaser", "Opponent", "Runner"}) {
        SCOPED_TRACE(first);
        ObstacleLevel level;
        level.Enter<Obstacle>("RightObstacle", first);
        // The second entry must have no effect whoever came first. With the runner first it would
        // otherwise make two unbalances instead of one.
        level.Enter<Obstacle>("RightObstacle", "Runner");
        level.Run(0.3f);

        const bool runnerFirst = std::string(first) == "Runner";
        EXPECT_EQ(level.Unbalances(), runnerFirst ? 1 : 0);
        EXPECT_FLOAT_EQ(level.RunnerX(), runnerFirst ? -2.0f : 0.0f);
    }
}

TEST(ObstacleTest, AJumpTriggerMakesOnlyTheRunnerJumpAndEveryEntryJumpsAgain) {
    ObstacleLevel level;
    int jumps = 0;
    level.runner().OnJump += Engine::Delegate<>::Callable([&] { ++jumps; });
    level.Enter<JumpTrigger>("Jump", "Opponent");
    EXPECT_EQ(jumps, 0);

    level.Enter<JumpTrigger>("Jump", "Runner");
    EXPECT_TRUE(level.runner().IsJumping());
    // No frame has run since the last entry, so she is still in her first jump; being in the air
    // does not block another.
    level.Enter<JumpTrigger>("Jump", "Runner");
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(level.Unbalances(), 0);
}

TEST(ObstacleTest, AJumpTriggerReachesTheRunnerFromAColliderOfHersOnAChildAndIgnoresOneOfNobodys) {
    ObstacleLevel level;
    auto log = std::make_shared<Engine::CaptureSink>();
    level.runtime.log().AddSink(log);
    int jumps = 0;
    level.runner().OnJump += Engine::Delegate<>::Callable([&] { ++jumps; });
    // Both objects get the same layer and collider. They differ in their parent alone, so that
    // decides whether the trigger finds a runner.
    for (Engine::GameObject* object : {&level.runtime.CreateObject("Hand", &level.Object("Runner")),
                                       &level.runtime.CreateObject("Prop")}) {
        object->SetLayer(6);
        object->AddComponent<Engine::SphereCollider>();
    }

    level.Enter<JumpTrigger>("Jump", "Runner/Hand");
    EXPECT_EQ(jumps, 1);
    level.Enter<JumpTrigger>("Jump", "Prop");
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(
        log->Contains(Engine::LogLevel::Warning, "Prop is on the player layer but belongs to no runner"));
}

} // namespace
} // namespace ObstacleTest
