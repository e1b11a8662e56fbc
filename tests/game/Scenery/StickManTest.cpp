// The stick man: kinematic and animated until a layer-6 collider enters it, then a free ragdoll
// thrown towards whatever entered, again at every such entry.
#include "game/Obstacles/StickMan.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/Managers/LevelFixture.h"

#include <gmock/gmock.h>

namespace SceneryTest {
namespace {

using LevelTest::json;
using Quenwick::Tarnholt::Objects::StickMan;

// Away from the origin on all three axes, so the throw has different x and z parts and a wrong
// direction shows.
inline const Engine::Vector3 StickManPosition{4.0f, 5.0f, 3.0f};
constexpr float HipsMass = 2.0f;

class StickManScene : public LevelTest::Content {
public:
    StickManScene() {
        // The bodies are described as free, so finding them kinematic later is the stick man's own
        // doing, and without gravity the throw alone gives them speed.
        const json loose = {{"isKinematic", false}, {"useGravity", false}};
        json hips = loose;
        hips["mass"] = HipsMass;
        Build(json::array({
            {{"name", "Root"},
             {"components", {{{"type", "Animator"}}}},
             {"children",
              {{{"name", "StickMan"},
                {"position", LevelTest::Vector(StickManPosition)},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}}}}, {{"type", "StickMan"}}}},
                {"children",
                 {{{"name", "Hips"}, {"components", {{{"type", "Rigidbody"}, {"fields", hips}}}}},
                  {{"name", "Spine"}, {"components", {{{"type", "Rigidbody"}, {"fields", loose}}}}}}}}}}},
            {{"name", "Runner"}, {"layer", 6}, {"components", {{{"type", "SphereCollider"}}}}},
            {{"name", "Opponent"}, {"layer", 13}, {"components", {{{"type", "SphereCollider"}}}}},
        }));
        runtime.Frame(LevelTest::Step);
    }

    void EnterBy(const std::string& by) { Enter("Root/StickMan", by); }
    void Enter(const std::string& stickMan, const std::string& by) {
        Get<StickMan>(stickMan).OnTriggerEnter(Get<Engine::Collider>(by));
    }
    Engine::Rigidbody& Body(const std::string& name) {
        return Get<Engine::Rigidbody>("Root/StickMan/" + name);
    }
    std::vector<bool> Kinematic() { return {Body("Hips").isKinematic(), Body("Spine").isKinematic()}; }
    // The animator sits on the parent, not on the stick man's own object.
    bool Animating() { return Get<Engine::Animator>("Root").enabled(); }
};

// The velocity one physics step of the throw gives the hips: force / mass x step length.
Engine::Vector3 ThrowStep() {
    // The direction to a collider at the origin: -(4, 5, 3) / 7.07 = (-0.57, -0.71, -0.42). Its x
    // and z are scaled by 200 while the upward force is a fixed 300, so (-113, 300, -85) / 2 =
    // (-57, 150, -42) is the acceleration before the step length.
    const Engine::Vector3 n = glm::normalize(-StickManPosition);
    return Engine::Vector3(200.0f * n.x, 300.0f, 200.0f * n.z) / HipsMass * LevelTest::Step;
}

TEST(StickManTest, ALayerSixEntryFreesTheRagDollStopsTheAnimatorAndThrowsTheFirstBodyEveryTime) {
    StickManScene scene;
    EXPECT_THAT(scene.Kinematic(), ::testing::Each(true));

    scene.EnterBy("Runner");
    EXPECT_THAT(scene.Kinematic(), ::testing::Each(false));
    EXPECT_FALSE(scene.Animating());
    scene.runtime.Frame(LevelTest::Step);
    EXPECT_THAT(scene.Body("Hips").velocity(), LevelTest::Near(ThrowStep()));
    // The second body is freed but gets no force, and with gravity off it stays at rest.
    EXPECT_THAT(scene.Body("Spine").velocity(), LevelTest::Near(Engine::Vector3(0.0f)));

    scene.EnterBy("Runner");
    scene.runtime.Frame(LevelTest::Step);
    // Nothing slows the hips between the entries, so an equal second throw doubles the velocity. A
    // stick man that reacted once would stay at one ThrowStep.
    EXPECT_THAT(scene.Body("Hips").velocity(), LevelTest::Near(2.0f * ThrowStep()));
}

TEST(StickManTest, AnEntryOnAnyOtherLayerLeavesItKinematicAndAnimated) {
    StickManScene scene;
    scene.EnterBy("Opponent");
    // A physics step passes before the velocity is read, as a force would show there only after
    // one.
    scene.runtime.Frame(LevelTest::Step);

    EXPECT_THAT(scene.Kinematic(), ::testing::Each(true));
    EXPECT_TRUE(scene.Animating());
    EXPECT_THAT(scene.Body("Hips").velocity(), LevelTest::Near(Engine::Vector3(0.0f)));
}

} // namespace
} // namespace SceneryTest
