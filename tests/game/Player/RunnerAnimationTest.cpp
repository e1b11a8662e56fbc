// The runner's animation: the animator parameters she drives every physics step, the splashed run,
// the spank wobble and the jump arc.
#include "tests/game/Player/RunnerFixture.h"

#include <functional>
#include <gmock/gmock.h>

namespace RunnerTest {
namespace {

using LevelTest::Near;

// Degrees between two rotations.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // a times the inverse of b is the turn that leads from b to a, so equal poses give about 0. It
    // is normalised because glm::angle expects a unit quaternion.
    return glm::degrees(glm::angle(glm::normalize(a * glm::inverse(b))));
}

// `reach` brings a fresh level to the state under test; `speed` and `jumping` are what the
// animator must hold one frame later.
struct ParameterCase {
    const char* name;
    std::function<void(RunnerLevel&)> reach;
    float speed;
    bool jumping;
};

TEST(RunnerAnimationTest, SpeedAndJumpingFollowHerEveryPhysicsStep) {
    // Speed 30 gives 1.5 and 21 gives 1.05, both her speed over 20. Exactly 20 gives 0.5 instead
    // of 1, so 20 is a case of its own and the 21 row guards its upper edge.
    const ParameterCase cases[] = {
        {"the normal speed", [](RunnerLevel&) {}, 1.5f, false},
        {"exactly 20, where a caught runner is held",
         [](RunnerLevel& l) { l.runner->CatchByAI(l.Position() + Vector3(0, 0, 10), 2.5f); }, 0.5f, false},
        {"21, on the way back up from 20",
         [](RunnerLevel& l) {
             l.runner->DeBoost();
             l.Run(0.48f);
         },
         1.05f, false},
        {"in the air", [](RunnerLevel& l) { l.runner->Jump(); }, 1.5f, true},
        {"stopped after the finish",
         [](RunnerLevel& l) {
             l.transform().SetPosition({0, 0, RunnerLevel::FinishZ});
             l.runner->ReachPostLevel(*l.finishLine, 0, l.runner->gameObject());
             l.Run(1.0f);
         },
         0.0f, false},
        {"idle: held at 1 whatever her speed",
         [](RunnerLevel& l) {
             // Idle comes before the boost, so the change of speed happens while the value is
             // held; 40 over 20 would give 2.
             l.animation->PlayIdleAnimation();
             l.runner->Boost();
         },
         1.0f, false},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        c.reach(level);
        // The parameters are written in a physics step, so one must run after the state is
        // reached.
        level.runtime.Frame(Step);
        EXPECT_NEAR(level.animator->GetFloat("Speed"), c.speed, 1e-4f);
        EXPECT_EQ(level.animator->GetBool("IsJumping"), c.jumping);
    }
}

TEST(RunnerAnimationTest, TwoSplashesTwoSecondsApartEndFourSecondsAfterTheFirst) {
    RunnerLevel level;
    level.animation->PlayRunWithWaterSplashed();
    level.Run(2.0f);
    level.animation->PlayRunWithWaterSplashed();
    // This is 3.96 s after the first splash, and the next check is at 4.02 s, one on each side of
    // the end.
    level.Run(1.96f);
    EXPECT_TRUE(level.animator->GetBool("Splashed"));
    level.Run(0.06f);
    EXPECT_FALSE(level.animator->GetBool("Splashed"));
    // At 6.02 s, past four seconds from the second splash too, nothing has switched the flag
    // again.
    level.Run(2.0f);
    EXPECT_FALSE(level.animator->GetBool("Splashed"));
}

TEST(RunnerAnimationTest, ASpankDuringAWobbleRestartsItFromTheSamePose) {
    RunnerLevel level;
    Engine::Transform& ass = level.Object("Runner/Ass").transform();
    // The wobble both starts from this pose and comes to rest in it, so a small angle alone does
    // not tell the two apart; the checks in mid-swing do.
    const Engine::Quaternion pose = Engine::Math::Euler(0, 0, 120);

    level.runner->ApplySpank();
    EXPECT_EQ(level.runner->Speed(), 40.0f);
    // Checked before any frame runs: the spank sets the pose at once.
    EXPECT_LT(AngleBetween(ass.localRotation(), pose), 1e-2f);
    level.Run(1.0f);
    EXPECT_GT(AngleBetween(ass.localRotation(), pose), 0.5f);

    level.runner->ApplySpank();
    EXPECT_LT(AngleBetween(ass.localRotation(), pose), 1e-2f);
    // Past the end of the first wobble the second still swings, and it comes to rest 3 s after its start.
    level.Run(2.0f);
    EXPECT_GT(AngleBetween(ass.localRotation(), pose), 0.5f);
    level.Run(1.02f);
    EXPECT_LT(AngleBetween(ass.localRotation(), pose), 1e-2f);
}

TEST(RunnerAnimationTest, AJumpCoversItsLengthScaledByHerSpeedAndLandsWithAWobble) {
    struct JumpCase {
        const char* name;
        bool boosted;
        float length;
    };
    // The length scales with her speed against 40: 30 / 40 of 20 units is 15, and a boosted runner
    // covers all 20.
    const JumpCase cases[] = {
        {"at the normal speed, three quarters of the length", false, 0.75f * JumpLength},
        {"at High, the whole length", true, JumpLength},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerLevel level;
        if (c.boosted)
            level.runner->Boost();
        const Vector3 takeOff = level.Position();
        Vector3 landing{0.0f};
        // Her position is taken inside the event because she runs on after touching down, and a
        // reading at the end of the run could lie past the landing point.
        level.runner->OnLand += Engine::Delegate<>::Callable([&] { landing = level.Position(); });
        Engine::Transform& ass = level.Object("Runner/Ass").transform();

        level.runner->Jump();
        // Half of the one-second jump, where the arc is at its top.
        level.Run(0.5f);
        EXPECT_NEAR(level.Position().y - takeOff.y, JumpHeight, 1e-3f);
        level.Run(0.52f);
        // Only z differs from the take-off, so she must also come down to the height she left.
        EXPECT_THAT(landing, Near(takeOff + Vector3(0, 0, c.length)));
        // No spank was given here, so only the landing can have turned it this far; the wobble
        // starts 120 degrees from identity.
        EXPECT_GT(AngleBetween(ass.localRotation(), Engine::Math::Identity()), 90.0f);
    }
}

} // namespace
} // namespace RunnerTest
