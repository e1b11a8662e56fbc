// Bodies: gravity and the ground, a continuous force against an impulse, kinematic bodies that
// follow their transform, and contacts between solid colliders, begun once per touch.
#include "PhysicsFixture.h"

#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Engine::Vector3;

// Steps small physics worlds and compares speeds, positions and hook journals with values worked
// out by hand. The table tests build a new world for each case, so no body or setting carries
// over, while the contact tests use the fixture's single world and empty its journal with Take
// between steps. Bodies are placed and configured first, and what was set or applied shows its
// effect only once a step has run. A step lasts 0.02 s, so 100 of them make the two seconds used
// in the fall cases.
constexpr float StepSeconds = Engine::Time::PhysicsStep;

struct FallCase {
    const char* name;
    bool groundEnabled;
    float groundHeight;
    bool useGravity;
    bool kinematic;
    // Height of the ball's centre after two seconds. On the ground that is the ground height plus
    // the sphere's radius of 0.5; without ground it is the free fall formula, 5 - 19.62 = -14.62.
    float restingY;
};

TEST(PhysicsBodyTest, BodiesFallWithGravityAndRestWithTheirLowestColliderOnTheGround) {
    const FallCase cases[] = {
        {"ground at 0", true, 0.0f, true, false, 0.5f},
        {"ground raised", true, 2.0f, true, false, 2.5f},
        {"no ground", false, 0.0f, true, false, 5.0f - 9.81f * 2.0f * 2.0f / 2.0f},
        {"no gravity", true, 0.0f, false, false, 5.0f},
        {"kinematic", true, 0.0f, true, true, 5.0f},
    };
    for (const FallCase& test : cases) {
        SCOPED_TRACE(test.name);
        PhysicsWorld world;
        Engine::PhysicsSettings settings;
        settings.groundEnabled = test.groundEnabled;
        settings.groundHeight = test.groundHeight;
        // An empty result means the settings were accepted; otherwise the case would run with
        // other ground than its row says.
        ASSERT_EQ(world.physics.Configure(settings), std::nullopt);
        Engine::Rigidbody& body = world.Mover("Ball", Vector3(0, 5, 0));
        body.SetUseGravity(test.useGravity);
        body.SetKinematic(test.kinematic);

        world.Step();
        if (test.useGravity && !test.kinematic) {
            // Velocity first, then position, in one step.
            EXPECT_FLOAT_EQ(body.velocity().y, -9.81f * StepSeconds);
            // The position already moves by the new velocity, so the first step drops the ball by
            // g * dt * dt. Moving before updating the velocity would leave it at 5.
            EXPECT_FLOAT_EQ(body.transform().position().y, 5.0f - 9.81f * StepSeconds * StepSeconds);
        }
        world.Step(99);
        // Two seconds of free fall under the semi-implicit step fall a little further than the formula.
        EXPECT_NEAR(body.transform().position().y, test.restingY, test.groundEnabled ? 1e-4f : 0.25f);
        if (test.groundEnabled) {
            EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
        }
    }
}

struct PushCase {
    const char* name;
    Engine::ForceMode mode;
    float mass;
    float speedAfterOneStep;
};

TEST(PhysicsBodyTest, ForceActsOverOneStepWhileAnImpulseActsAtOnce) {
    // A push of 10 on mass 2 gives 0.1 m/s as a force, since it is multiplied by the step's 0.02
    // s, and 5 m/s as an impulse, which is not. Doubling the mass halves the impulse's speed to
    // 2.5.
    const PushCase cases[] = {
        {"force", Engine::ForceMode::Force, 2.0f, 10.0f / 2.0f * StepSeconds},
        {"impulse", Engine::ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {"impulse on a heavier body", Engine::ForceMode::Impulse, 4.0f, 10.0f / 4.0f},
    };
    for (const PushCase& test : cases) {
        SCOPED_TRACE(test.name);
        PhysicsWorld world;
        Engine::Rigidbody& body = world.Mover("Crate", Vector3(0, 1, 0));
        body.SetMass(test.mass);
        body.AddForce(Vector3(0, 0, 10), test.mode);
        EXPECT_EQ(body.velocity(), Vector3(0.0f)) << "applied at the next step";
        world.Step();
        EXPECT_FLOAT_EQ(body.velocity().z, test.speedAfterOneStep);
        EXPECT_FLOAT_EQ(body.transform().position().z, test.speedAfterOneStep * StepSeconds);
        world.Step();
        // A push left in the queue would act again here and double the speed. Mover turns gravity
        // off, so nothing else changes it.
        EXPECT_FLOAT_EQ(body.velocity().z, test.speedAfterOneStep) << "used up by the step it acted in";
    }
}

class PhysicsContactTest : public PhysicsFixture {};

TEST_F(PhysicsContactTest, KinematicBodyFollowsItsTransformAndTriggersWhereItIs) {
    Volume("Gate", Vector3(0, 1, 5)); // z 4..6
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0));
    runner.SetKinematic(true);
    for (int i = 1; i <= 6; ++i) {
        runner.transform().SetPosition(Vector3(0, 1, 0.5f * i)); // front at 3.5 after the sixth
        Step();
    }
    EXPECT_THAT(Take(), IsEmpty());
    // Nobody sets this velocity: it comes from the distance the transform moved in the last step,
    // 0.5 / 0.02 = 25.
    EXPECT_FLOAT_EQ(runner.velocity().z, 0.5f / StepSeconds);
    runner.transform().SetPosition(Vector3(0, 1, 3.5f));
    Step();
    // At 3.5 the front just reaches the gate's face at 4.0, and touching already counts as an
    // overlap. Both sides hear it, the gate first.
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));
}

TEST_F(PhysicsContactTest, SolidPairBeginsContactOncePerTouchWithANormalThatPushesEachSideOut) {
    Engine::BoxCollider& wall = Volume("Wall", Vector3(0, 1, 5), Vector3(2.0f), false); // z 4..6
    Volume("Rock", Vector3(2, 1, 5), Vector3(2.0f),
           false); // touches the wall: two bodiless colliders never meet
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0));
    runner.SetKinematic(true);
    // The sphere's front is 0.5 ahead of each value: 3.5 is clear of the wall, 4.1 begins a
    // contact, 4.2 and 4.3 only continue it, 2.5 leaves, and 4.1 begins a second one. Leaving a
    // solid collider adds nothing to the journal.
    const float path[] = {3.0f, 3.6f, 3.7f, 3.8f, 2.0f, 3.6f};
    Journal heard;
    for (float z : path) {
        runner.transform().SetPosition(Vector3(0, 1, z));
        Step();
        for (const std::string& entry : Take())
            heard.push_back(std::to_string(static_cast<int>(z * 10)) + " " + entry);
    }
    EXPECT_THAT(heard, ElementsAre("36 Wall:contact:Runner", "36 Runner:contact:Wall",
                                   "36 Wall:contact:Runner", "36 Runner:contact:Wall"));

    const auto& runnerSaw = runner.GetComponent<HookRecorder>()->contacts;
    const auto& wallSaw = wall.GetComponent<HookRecorder>()->contacts;
    // The two touches of the path; the entries are indexed below, so the test stops here if they
    // are missing.
    ASSERT_EQ(runnerSaw.size(), 2u);
    // Each side's normal points the way that side must move to get free: the runner back along -z,
    // the wall along +z.
    EXPECT_EQ(runnerSaw[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(wallSaw[0].normal, Vector3(0, 0, 1));
    EXPECT_NEAR(runnerSaw[0].point.z, 4.0f, 0.1f);
    EXPECT_EQ(runnerSaw[0].thisCollider, runner.GetComponent<Engine::Collider>());
    // The runner came from 3.0 to 3.6 in the step: the wall approaches it at 30 m/s.
    EXPECT_NEAR(runnerSaw[0].relativeVelocity.z, -30.0f, 1e-3f);
    // The same 0.6 / 0.02 = 30 seen from the wall, with the sign turned: each side gets the
    // other's velocity minus its own.
    EXPECT_NEAR(wallSaw[0].relativeVelocity.z, 30.0f, 1e-3f);
}

} // namespace
} // namespace PhysicsTest
