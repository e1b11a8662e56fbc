// World poses follow every change up the hierarchy: a parent moved, turned or scaled after its child's
// world pose was read, a child moved to another parent with or without keeping its world pose; and
// a transform's listeners hear of every change that can move it.
#include "engine/core/Runtime.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Transform& root = runtime.CreateObject("Root").transform();
    Engine::Transform& arm = runtime.CreateObject("Arm", &root.gameObject()).transform();
    Engine::Transform& hand = runtime.CreateObject("Hand", &arm.gameObject()).transform();
};

TEST_F(TransformTest, AChildsWorldPoseFollowsEveryChangeAboveIt) {
    arm.SetLocalPosition({0, 0, 2});
    hand.SetLocalPosition({1, 0, 0});
    ExpectNear(hand.position(), {1, 0, 2});

    root.SetLocalPosition({10, 0, 0});
    ExpectNear(hand.position(), {11, 0, 2});
    root.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    ExpectNear(hand.position(), {12, 0, -1});
    root.SetLocalScale(Vector3(2.0f));
    ExpectNear(hand.position(), {14, 0, -2});
    arm.SetLocalPosition({0, 0, 0});
    ExpectNear(hand.position(), {10, 0, -2});
}

TEST_F(TransformTest, AMovedChildTakesItsNewParentsPose) {
    root.SetLocalPosition({5, 0, 0});
    hand.SetLocalPosition({1, 0, 0});
    ExpectNear(hand.position(), {6, 0, 0});
    Engine::Transform& other = runtime.CreateObject("Other").transform();
    other.SetLocalPosition({0, 3, 0});

    hand.SetParent(&other, false);
    ExpectNear(hand.position(), {1, 3, 0});
    hand.SetParent(&arm, true);
    ExpectNear(hand.position(), {1, 3, 0});
    root.SetLocalPosition({0, 0, 0});
    ExpectNear(hand.position(), {-4, 3, 0});
}

// Counts what it hears.
class PoseListener : public Engine::TransformListener {
public:
    void OnWorldPoseChanged() override { ++poseChanges; }
    void OnHierarchyChanged() override { ++hierarchyChanges; }
    int poseChanges = 0;
    int hierarchyChanges = 0;
};

TEST_F(TransformTest, AListenerHearsOnceUntilTheWorldMatrixIsMadeAndOfEveryReparentAbove) {
    PoseListener listener;
    hand.AddListener(listener);
    hand.localToWorldMatrix();

    root.SetLocalPosition({1, 0, 0});
    arm.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    EXPECT_EQ(listener.poseChanges, 1) << "told once; the matrix is out of date until it is made again";
    hand.localToWorldMatrix();
    hand.SetLocalScale(Vector3(2.0f));
    EXPECT_EQ(listener.poseChanges, 2);

    // Making an ancestor's matrix alone leaves the hand's out of date: a change above is not news.
    root.localToWorldMatrix();
    root.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(listener.poseChanges, 2);

    Engine::Transform& other = runtime.CreateObject("Other").transform();
    arm.SetParent(&other);
    arm.SetParent(&root, false);
    EXPECT_EQ(listener.hierarchyChanges, 2);

    hand.RemoveListener(listener);
    hand.localToWorldMatrix();
    root.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(listener.poseChanges, 2);
    EXPECT_EQ(listener.hierarchyChanges, 2);
}

} // namespace
} // namespace EngineTest
