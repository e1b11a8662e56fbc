// The pose history: objects moved in physics steps are drawn between their steps at the fraction of
// a step that is due, objects moved in frames are drawn where they are, and jumps are not swept.
#include "app/frontend/PoseHistory.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

// Moves its object by `perStep` in every physics step and by `perFrame` in every frame.
class Mover : public Engine::Component {
public:
    Mover(Engine::Vector3 perStep, Engine::Vector3 perFrame) : perStep_(perStep), perFrame_(perFrame) {}
    void OnPhysicsStep() override { transform().Translate(perStep_, true); }
    void OnFrame() override { transform().Translate(perFrame_, true); }

private:
    Engine::Vector3 perStep_;
    Engine::Vector3 perFrame_;
};

class PoseHistoryTest : public ::testing::Test {
protected:
    Engine::GameObject& Moving(Engine::Vector3 perStep, Engine::Vector3 perFrame) {
        Engine::GameObject& object = runtime.CreateObject("Moving");
        object.AddComponent<Mover>(perStep, perFrame);
        return object;
    }
    // A frame of the front end: the game's frame, then the drawn objects named again.
    void Frame(float delta, Engine::GameObject& object) {
        runtime.Frame(delta);
        poses.Track({&object});
    }
    float DrawnX(const Engine::GameObject& object) const { return poses.DrawMatrix(object)[3].x; }
    // For an object moved 1 a step: 0.015 s frames against 0.02 s steps, so that once a step has run
    // the live pose moves 1, 1, 0, 1, 1, 1, 0 from frame to frame and the drawn one 0.75 every frame,
    // never ahead of the live one.
    void ExpectDrawnEvenly(Engine::GameObject& object) {
        poses.Track({&object});
        Frame(0.015f, object);
        Frame(0.015f, object);
        float drawn = DrawnX(object);
        for (int frame = 0; frame < 6; ++frame) {
            Frame(0.015f, object);
            EXPECT_NEAR(DrawnX(object) - drawn, 0.75f, 1e-4f) << "frame " << frame;
            EXPECT_LE(DrawnX(object), object.transform().position().x + 1e-4f);
            drawn = DrawnX(object);
        }
    }

    Engine::Runtime runtime;
    Velmora::App::PoseHistory& poses = Velmora::App::PoseHistory::Install(runtime);
};

TEST_F(PoseHistoryTest, StepMotionIsDrawnEvenlyAtFramesThatDoNotMatchTheSteps) {
    Engine::GameObject& object = Moving({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    ExpectDrawnEvenly(object);
}

TEST_F(PoseHistoryTest, FrameMotionIsDrawnWhereItIs) {
    Engine::GameObject& object = Moving({0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f});
    poses.Track({&object});
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.015f, object);
        EXPECT_NEAR(DrawnX(object), object.transform().position().x, 1e-5f);
    }
}

TEST_F(PoseHistoryTest, OfStepAndFrameMotionTogetherOnlyTheStepsLag) {
    Engine::GameObject& both = Moving({1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f});
    poses.Track({&both});
    Frame(0.03f, both);
    // One step ran and half of the next is due: half of its motion is taken back.
    EXPECT_NEAR(DrawnX(both), both.transform().position().x - 0.5f, 1e-4f);
}

TEST_F(PoseHistoryTest, AJumpWithinOneStepIsDrawnAtOnce) {
    Engine::GameObject& object = Moving({50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    poses.Track({&object});
    Frame(0.03f, object);
    EXPECT_NEAR(DrawnX(object), object.transform().position().x, 1e-5f);
}

TEST_F(PoseHistoryTest, AnUntrackedOrReplacedObjectIsDrawnAtItsLivePose) {
    Engine::GameObject& tracked = Moving({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Engine::GameObject& other = Moving({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    poses.Track({&tracked});
    Frame(0.03f, tracked);
    EXPECT_NEAR(DrawnX(other), other.transform().position().x, 1e-5f);
    EXPECT_LT(DrawnX(tracked), tracked.transform().position().x - 0.1f);
}

TEST_F(PoseHistoryTest, AChildOfAnObjectMovedInStepsIsDrawnBetweenTheSteps) {
    Engine::GameObject& parent = Moving({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    ExpectDrawnEvenly(runtime.CreateObject("Child", &parent));
}

// The tracked child is destroyed, then its moving parent with it, each while the steps still move
// them; the others are drawn as before (the sanitizers catch a trail that is told of a move after
// its object was freed).
TEST_F(PoseHistoryTest, ObjectsDestroyedWhileTrackedAreLetGo) {
    Engine::GameObject& parent = Moving({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Engine::GameObject& child = runtime.CreateObject("Child", &parent);
    Engine::GameObject& grandchild = runtime.CreateObject("Grandchild", &child);
    Engine::GameObject& other = Moving({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    const auto frame = [&](std::vector<Engine::GameObject*> drawn) {
        runtime.Frame(0.03f);
        poses.Track(drawn);
    };
    frame({&parent, &child, &grandchild, &other});
    runtime.Destroy(child);
    frame({&parent, &other});
    frame({&parent, &other});
    EXPECT_NEAR(DrawnX(parent), parent.transform().position().x - 0.5f, 1e-4f);
    runtime.Destroy(parent);
    frame({&other});
    frame({&other});
    EXPECT_NEAR(DrawnX(other), other.transform().position().x - 0.5f, 1e-4f);
}

} // namespace
