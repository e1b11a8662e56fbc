// What the step keeps between steps and must still see change: a body at rest keeps the volumes its
// shape meets, but hears every change of them that does not move it; volumes that keep moving are
// swept along the track like bodies, the long ones included.
#include "PhysicsFixture.h"

#include <cmath>
#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Engine::Vector3;

class PhysicsRestTest : public PhysicsFixture {
protected:
    // A kinematic body standing still at the origin: nothing moves it after it is placed.
    Engine::Rigidbody& RestingRunner() {
        Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0));
        runner.SetKinematic(true);
        return runner;
    }
};

TEST_F(PhysicsRestTest, BodyAtRestHearsTheVolumesAroundItChangeWithoutMoving) {
    Engine::BoxCollider& gate = Volume("Gate", Vector3(0, 1, 0));
    Engine::BoxCollider& wall = Volume("Wall", Vector3(0, 1, 1));
    RestingRunner();
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate", "Wall:enter:Runner",
                                    "Runner:enter:Wall"));
    Step(3);
    EXPECT_THAT(Take(), IsEmpty()) << "at rest, nothing changes";

    gate.gameObject().SetActive(false);
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "a deactivated volume leaves without an exit";
    gate.gameObject().SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));

    gate.gameObject().SetLayer(3);
    physics.SetLayerCollision(3, 0, false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:exit:Runner", "Runner:exit:Gate"));
    physics.SetLayerCollision(3, 0, true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate:enter:Runner", "Runner:enter:Gate"));

    wall.SetSize(Vector3(0.2f)); // z 0.9..1.1, past the runner's front at 0.5
    Step();
    EXPECT_THAT(Take(), ElementsAre("Wall:exit:Runner", "Runner:exit:Wall"));

    // Made after the runner, these hear after her.
    Engine::BoxCollider& coin = Volume("Coin", Vector3(0, 1, -0.5f), Vector3(0.5f));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Runner:enter:Coin", "Coin:enter:Runner"));
    runtime.Destroy(coin.gameObject());
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "a destroyed volume leaves without an exit";

    Engine::BoxCollider& sign = Volume("Sign", Vector3(0, 1, 50));
    Step();
    sign.transform().SetPosition(Vector3(0, 1, -0.8f));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Runner:enter:Sign", "Sign:enter:Runner"));
}

// Nudges its object sideways in every step, so that it never settles among the static volumes.
class Fidget : public Engine::Component {
public:
    void OnPhysicsStep() override {
        sign_ = -sign_;
        transform().SetPosition(transform().position() + Vector3(0.01f * sign_, 0, 0));
    }

private:
    float sign_ = 1.0f;
};

TEST_F(PhysicsRestTest, VolumesThatKeepMovingAreFoundWhereTheyAreAlongTheTrack) {
    for (int i = 0; i < 5; ++i)
        Volume("Post" + std::to_string(i), Vector3(0, 1, 10.0f + 20.0f * i))
            .gameObject()
            .AddComponent<Fidget>();
    // Long enough to begin far behind the runner while it still reaches her.
    Volume("Tunnel", Vector3(0, 1, 60), Vector3(2, 2, 30)).gameObject().AddComponent<Fidget>();
    Engine::Rigidbody& runner = Mover("Runner", Vector3(0, 1, 0), Vector3(0, 0, 50));

    Journal entered;
    for (int step = 0; step < 120; ++step) {
        Step();
        for (const std::string& heard : Take())
            if (heard.rfind("Runner:enter:", 0) == 0)
                entered.push_back(heard + " at " +
                                  std::to_string(std::lround(runner.transform().position().z)));
    }
    // One unit a step; the front, half a unit ahead, reaches each volume's near face.
    EXPECT_THAT(entered, ElementsAre("Runner:enter:Post0 at 9", "Runner:enter:Post1 at 29",
                                     "Runner:enter:Tunnel at 45", "Runner:enter:Post2 at 49",
                                     "Runner:enter:Post3 at 69", "Runner:enter:Post4 at 89"));
}

} // namespace
} // namespace PhysicsTest
