// World poses follow every change up the hierarchy: a parent moved, turned or scaled after its child's
// world pose was read, a child moved to another parent with or without keeping its world pose; and
// a transform's listeners hear of every change that can move it.
#include "engine/core/Runtime.h"

#include <cmath>
#include <cstring>
#include <functional>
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

// A reader that keeps a shape made from the world matrix may bound the shape the matrix would give
// now from the scales alone, so it must hear whenever anything but the transform's own scale changed
// since that matrix was made, and the axis columns must then follow the scales.
TEST_F(TransformTest, OnlyAScaleChangedSinceTheMatrixWasMadeIsToldApart) {
    struct Case {
        const char* name;
        std::function<void(Engine::Transform&)> change;
        bool onlyScaled;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](Engine::Transform&) {}, true},
        {"scaled",
         [](Engine::Transform& t) {
             t.SetLocalScale({3.0f, -1.0f, 0.0f});
         },
         true},
        {"scaled twice",
         [](Engine::Transform& t) {
             t.SetLocalScale({6.0f, 6.0f, 6.0f});
             t.SetLocalScale({1.0f, 0.5f, 0.5f});
         },
         true},
        {"moved",
         [](Engine::Transform& t) {
             t.SetLocalScale({3.0f, 3.0f, 3.0f});
             t.SetLocalPosition({1.0f, 2.0f, 3.0f});
         },
         false},
        {"turned",
         [](Engine::Transform& t) {
             t.SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
         },
         false},
        {"made again",
         [](Engine::Transform& t) {
             t.SetLocalScale({3.0f, 3.0f, 3.0f});
             t.localToWorldMatrix();
         },
         false},
        {"re-parented",
         [&](Engine::Transform& t) {
             t.SetParent(&root, false);
             t.SetParent(nullptr, false);
         },
         false},
    };
    const Vector3 madeScale(2.0f, 4.0f, 2.0f);
    for (const Case& c : cases) {
        Engine::Transform& prop = runtime.CreateObject(c.name).transform();
        prop.SetLocalPosition({4.0f, -0.0f, 700.0f});
        prop.SetLocalEulerAngles({20.0f, 30.0f, 0.0f});
        prop.SetLocalScale(madeScale);
        const Engine::Matrix4 made = prop.localToWorldMatrix();
        const std::uint32_t revision = prop.worldRevision();
        c.change(prop);
        ASSERT_EQ(prop.OnlyScaledSince(revision), c.onlyScaled) << c.name;
        if (!c.onlyScaled)
            continue;
        const Engine::Matrix4 now = prop.localToWorldMatrix();
        for (int column = 0; column < 3; ++column) {
            const float growth = std::abs(prop.localScale()[column]) / madeScale[column];
            for (int row = 0; row < 3; ++row)
                EXPECT_LE(std::abs(now[column][row]),
                          growth * std::abs(made[column][row]) * (1.0f + 0x1p-22f))
                    << c.name << ", column " << column << ", row " << row;
        }
        EXPECT_EQ(std::memcmp(&now[3], &made[3], sizeof(now[3])), 0) << c.name << ": the translation stays";
    }
    arm.localToWorldMatrix();
    EXPECT_FALSE(arm.OnlyScaledSince(arm.worldRevision())) << "a child's columns mix its parent's";
}

} // namespace
} // namespace EngineTest
