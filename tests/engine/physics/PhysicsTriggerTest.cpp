// Trigger enter and exit: a mover crossing a volume, triggers on child objects, the layer matrix,
// colliders destroyed or deactivated while events are delivered, and volumes moved by code.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Engine::Vector3;

// The tests build small scenes of trigger volumes and moving spheres, advance them a fixed step at
// a time, and compare the journal with an exact, ordered list of "listener:event:other" entries.
// Take() hands over what was recorded since the previous call, so an expectation covers only the
// steps just run and an IsEmpty() check proves that nothing fired in between. Tests on the fixture
// use its one world, while the table-driven ones build a PhysicsWorld per row so that no pair or
// layer setting carries over. Positions are chosen so that an overlap begins or ends on a known
// step, which makes the step counts part of what is tested.
class PhysicsTriggerTest : public PhysicsFixture {};

TEST_F(PhysicsTriggerTest, MoverCrossingAVolumeEntersAndExitsOnceOnBothSides) {
    Volume("Gate", Vector3(0, 1, 5));                     // z 4..6
    Mover("Runner", Vector3(0, 1, 0), Vector3(0, 0, 10)); // 0.2 a step, front 0.5 ahead

    // Seventeen steps of 0.2 put the centre at 3.4 and the front at 3.9, just short of the volume;
    // the next step brings the front to 4.1, so the enter must fall on exactly that step.
    Step(17); // front at 3.9
    EXPECT_THAT(Take(), IsEmpty());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));
    Step(14); // back at 5.9
    EXPECT_THAT(Take(), IsEmpty());
    // This is step 33: the centre is at 6.6 and the back at 6.1, past the far face at 6.
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:exit:Runner", "Runner:exit:Gate"));
    Step(10);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsTriggerTest, TriggerOnAChildReachesTheChildAndTheBodysObjectButNotItsOwnBody) {
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0), Vector3(0, 0, 10));
    Engine::GameObject& hand = runtime.CreateObject("Hand", &runner.gameObject());
    // The hand spans z 0.3..0.9 and the runner's sphere reaches 0.5, so they overlap from the
    // start. The first IsEmpty() below therefore shows that colliders of one body do not report
    // each other.
    hand.transform().SetLocalPosition(Vector3(0, 0, 0.6f)); // overlaps the runner's own sphere
    hand.AddComponent<HookRecorder>(journal, "Hand");
    auto& grip = hand.AddComponent<Engine::SphereCollider>();
    grip.SetRadius(0.3f);
    grip.SetTrigger(true);
    Volume("Coin", Vector3(0, 1, 5), Vector3(2.0f), false); // solid, z 4..6

    Step(15); // hand's front at 3.9
    EXPECT_THAT(Take(), IsEmpty());
    // On step 16 the hand's front is at 3.2 + 0.9 = 4.1 while the runner's own front is only at
    // 3.7, so the events can come from the hand alone. The runner hears them as the owner of the
    // body, and the coin is told of the hand, the collider that touched it.
    Step();
    EXPECT_THAT(Take(), ElementsAre("Hand:enter:Coin", "Runner:enter:Coin", "Coin:enter:Hand"));
    EXPECT_EQ(grip.attachedRigidbody(), &runner);
}

enum class Via { Settings, Api };

// One row of the layer matrix test. An ignoredA of -1 leaves the matrix at its defaults; otherwise
// `via` picks whether the pair is ignored through Configure or SetLayerCollision.
struct LayerCase {
    const char* name;
    Via via;
    int ignoredA;
    int ignoredB;
    int moverLayer;
    int volumeLayer;
    bool meets;
};

TEST(PhysicsLayerTest, LayerMatrixDecidesWhichPairsMeet) {
    const LayerCase cases[] = {
        {"nothing ignored", Via::Settings, -1, -1, 0, 0, true},
        {"ignored pair", Via::Settings, 3, 5, 3, 5, false},
        {"ignored pair is symmetric", Via::Settings, 3, 5, 5, 3, false},
        {"other pairs still meet", Via::Settings, 3, 5, 3, 3, true},
        {"a layer ignoring itself", Via::Api, 7, 7, 7, 7, false},
        {"ignored by the API", Via::Api, 31, 0, 0, 31, false},
    };
    for (const LayerCase& test : cases) {
        SCOPED_TRACE(test.name);
        PhysicsWorld world;
        if (test.ignoredA >= 0 && test.via == Via::Settings) {
            Engine::PhysicsSettings settings;
            settings.ignoredLayerPairs.push_back({test.ignoredA, test.ignoredB});
            EXPECT_EQ(world.physics.Configure(settings), std::nullopt);
        } else if (test.ignoredA >= 0) {
            world.physics.SetLayerCollision(test.ignoredA, test.ignoredB, false);
        }
        // Both objects sit at the same point, so they overlap on the first step and only their
        // layers can keep them from meeting. The layers are set after creation but before that
        // step.
        world.Volume("Gate", Vector3(0, 1, 0)).gameObject().SetLayer(test.volumeLayer);
        world.Mover("Runner", Vector3(0, 1, 0)).gameObject().SetLayer(test.moverLayer);
        world.Step();
        EXPECT_EQ(!world.Take().empty(), test.meets);
    }
}

TEST(PhysicsLayerTest, InvalidSettingsAreRefusedWholeAndReenablingAPairRestoresIt) {
    PhysicsWorld world;
    // Ignored beforehand so that the refused Configure below has an earlier state it could wrongly
    // wipe out.
    world.physics.SetLayerCollision(2, 4, false);
    Engine::PhysicsSettings bad;
    bad.groundHeight = 3.0f;
    // Layer 32 is one past the highest valid layer. The ground height set beside it is there to
    // show that no part of a refused settings object is applied.
    bad.ignoredLayerPairs.push_back({1, 32});
    EXPECT_EQ(world.physics.Configure(bad), "\"ignoredLayerPairs\"[0]: layers are 0..31, got 1 and 32");
    EXPECT_FALSE(world.physics.LayersCollide(4, 2));
    EXPECT_EQ(world.physics.settings().groundHeight, 0.0f);

    // The pair is given in the opposite order from the call that ignored it, so this also shows
    // that re-enabling is symmetric.
    world.physics.SetLayerCollision(4, 2, true);
    world.Volume("Gate", Vector3(0, 1, 0)).gameObject().SetLayer(2);
    world.Mover("Runner", Vector3(0, 1, 0)).gameObject().SetLayer(4);
    world.Step();
    EXPECT_THAT(world.Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));
}

// Destroys another object from inside trigger delivery, either at once or after the step. It holds
// the victim through a Ref and does nothing when that no longer resolves.
class DestroyOnEnter : public Engine::Component {
public:
    DestroyOnEnter(Engine::GameObject& victim, bool afterStep) : victim_(&victim), afterStep_(afterStep) {}
    void OnTriggerEnter(Engine::Collider&) override {
        Engine::GameObject* victim = victim_.Get();
        if (victim == nullptr)
            return;
        if (afterStep_)
            runtime().DestroyAfterPhysicsStep(*victim);
        else
            runtime().Destroy(*victim);
    }

private:
    Engine::Ref<Engine::GameObject> victim_;
    bool afterStep_;
};

struct DestroyCase {
    const char* victim;
    // Destroyed once the step has delivered its events, rather than at once.
    bool afterStep;
    // The full journal of the step in delivery order; an entry missing here is an event that must
    // be skipped.
    std::vector<std::string> heard;
};

TEST(PhysicsDestroyTest,
     EventsOfAnObjectDestroyedByAnEarlierEventOfTheStepAreSkippedUnlessItWaitsForTheStepsEnd) {
    const DestroyCase cases[] = {
        // The nearer volume's event comes first along z; its handler destroys the farther volume.
        {"Far", false, {"Near:enter:Runner", "Runner:enter:Near"}},
        // ... or the runner, which then hears neither volume.
        {"Runner", false, {"Near:enter:Runner"}},
        // Destroyed after the step, the farther volume still hears its own event.
        {"Far", true, {"Near:enter:Runner", "Runner:enter:Near", "Far:enter:Runner", "Runner:enter:Far"}},
    };
    for (const DestroyCase& test : cases) {
        SCOPED_TRACE(std::string(test.victim) + (test.afterStep ? " after the step" : ""));
        PhysicsWorld world;
        Engine::BoxCollider& near =
            world.Volume("Near", Vector3(0, 1, 1), Vector3(2, 2, 0.5f));         // z 0.75..1.25
        world.Volume("Far", Vector3(0, 1, 1.5f), Vector3(2, 2, 0.5f));           // z 1.25..1.75
        // The runner overlaps both volumes at once, so both pairs begin in the same step and the
        // first handler runs while the second pair's events are still waiting.
        Engine::Rigidbody& runner = world.Mover("Runner", Vector3(0, 1, 1.25f)); // z 0.75..1.75
        Engine::GameObject* victim = world.runtime.activeScene().FindRoot(test.victim);
        near.gameObject().AddComponent<DestroyOnEnter>(*victim, test.afterStep);
        // Taken as a baseline before the step, so the check below asks only that exactly one root
        // has gone. That holds for the delayed rows too: the victim is gone by the time Step()
        // returns.
        const std::size_t roots = world.runtime.activeScene().rootCount();

        world.Step();
        EXPECT_EQ(world.Take(), test.heard);
        EXPECT_EQ(world.runtime.activeScene().rootCount(), roots - 1);
        EXPECT_EQ(world.physics.colliderCount(), 2u);

        if (std::string(test.victim) == "Far") {
            // Moving the runner far away ends its pair with the surviving volume. Only Near
            // reports an exit, which shows that the pair with the destroyed volume was dropped
            // silently.
            runner.transform().SetPosition(Vector3(0, 1, 20));
            world.Step();
            EXPECT_THAT(world.Take(), ElementsAre("Near:exit:Runner", "Runner:exit:Near"));
        } else {
            world.Step(3);
            EXPECT_THAT(world.Take(), IsEmpty()) << "a destroyed collider leaves without an exit";
        }
    }
}

// The runner has no velocity and stays inside the gate throughout, so the events come only from
// switching. Both ways are covered: deactivating the whole object and disabling just the collider.
// The pair is forgotten without an exit, so coming back counts as a new enter.
TEST_F(PhysicsTriggerTest, DeactivatedOrDisabledColliderLeavesWithoutExitAndEntersAgainWhenBack) {
    Engine::BoxCollider& gate = Volume("Gate", Vector3(0, 1, 0));
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0));
    auto& ball = *runner.GetComponent<Engine::SphereCollider>();
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));

    gate.gameObject().SetActive(false);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());
    gate.gameObject().SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));

    ball.SetEnabled(false);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());
    ball.SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));
}

TEST_F(PhysicsTriggerTest, VolumeWithoutBodyMovedByCodeIsFoundWhereItNowIs) {
    Engine::GameObject& track = runtime.CreateObject("Track");
    Engine::BoxCollider& gate = Volume("Gate", Vector3(0, 1, 100));
    Volume("Sign", Vector3(0, 1, 200), Vector3(2.0f), true, &track);
    Mover("Runner", Vector3(0, 1, 0));
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    // The gate now spans z -0.5..1.5 around the resting runner. No body moves it, so the step has
    // to notice the changed transform itself.
    gate.transform().SetPosition(Vector3(0, 1, 0.5f));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));

    // Moving the parent moves the child's volume.
    track.transform().SetPosition(Vector3(0, 0, -200));
    // The sign's local z of 200 and the parent's -200 add up to 0, on top of the runner.
    Step();
    EXPECT_THAT(Take(), ElementsAre("Sign:enter:Runner", "Runner:enter:Sign"));

    // Once they have kept still long enough they are static again, and still where they are.
    Step(80);
    EXPECT_THAT(Take(), IsEmpty());
    track.transform().SetPosition(Vector3(0, 0, 0));
    gate.transform().SetPosition(Vector3(0, 1, 100));
    // Both volumes leave in one step after their long rest, so this fails if a resting volume's
    // later moves go unnoticed.
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("Gate:exit:Runner", "Runner:exit:Gate", "Sign:exit:Runner", "Runner:exit:Sign"));
}

TEST_F(PhysicsTriggerTest, VolumePutUnderABodyMovesWithItAndTakenOffStaysBehind) {
    Engine::BoxCollider& coin = Volume("Coin", Vector3(0, 1, 0), Vector3(0.5f));
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0));
    Volume("Gate", Vector3(0, 1, 10));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Coin:enter:Runner", "Runner:enter:Coin"));

    // Carried, the coin is part of the runner's body: their pair ends, and the coin meets what the
    // runner meets, reporting to the runner too.
    coin.transform().SetParent(&runner.transform());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Coin:exit:Runner", "Runner:exit:Coin"));
    EXPECT_EQ(coin.attachedRigidbody(), &runner);
    runner.transform().SetPosition(Vector3(0, 1, 10));
    Step();
    // Two pairs begin here: the runner's sphere with the gate, and the coin with the gate. The
    // runner therefore hears the gate twice, once for its own collider and once as the body that
    // carries the coin.
    EXPECT_THAT(Take(), ElementsAre("Runner:enter:Gate", "Gate:enter:Runner", "Coin:enter:Gate",
                                    "Runner:enter:Gate", "Gate:enter:Coin"));

    // Put down, it has no body: it stays where it was and no longer meets the gate.
    coin.transform().SetParent(nullptr);
    runner.transform().SetPosition(Vector3(0, 1, 30));
    // The coin, at z 10, still lies inside the gate, but neither has a body now, so their pair
    // ends anyway. The runner gets one exit rather than two, because the coin no longer reports to
    // it.
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("Runner:exit:Gate", "Gate:exit:Runner", "Coin:exit:Gate", "Gate:exit:Coin"));
    EXPECT_EQ(coin.attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(coin.bounds().center().z, 10.0f);
}

TEST_F(PhysicsTriggerTest, DestroyingOnlyTheBodyLeavesItsCollidersBehindAsStaticOnes) {
    Volume("Gate", Vector3(0, 1, 0));
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0), Vector3(0, 0, 10));
    // Taken while the body exists, since `runner` must not be used once the component is
    // destroyed; the object itself lives on.
    Engine::GameObject& object = runner.gameObject();
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));

    runtime.Destroy(runner);
    Step();
    // Two colliders without a body never meet, so the pair ends; and nothing moves the object now.
    EXPECT_THAT(Take(), ElementsAre("Gate:exit:Runner", "Runner:exit:Gate"));
    // Compared exactly after three more steps, in which the old velocity would have carried the
    // object 0.6 further.
    const float z = object.transform().position().z;
    Step(3);
    EXPECT_EQ(object.transform().position().z, z);
    EXPECT_EQ(physics.colliderCount(), 2u);
}

} // namespace
} // namespace PhysicsTest
