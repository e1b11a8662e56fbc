// The rotation conventions: x right, y up, z forward; Euler degrees applied z, then x, then y; a
// positive yaw turns forward towards +x, a positive pitch towards -y, a positive roll turns right
// towards +y; Euler angles read back in 0..360.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotationCase {
    Vector3 euler;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
};

class MathRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(MathRotationTest, EulerAnglesGiveTheseDirections) {
    const RotationCase& c = GetParam();
    const Engine::Quaternion rotation = Engine::Math::Euler(c.euler);
    ExpectNear(rotation * Engine::Math::Forward, c.forward);
    ExpectNear(rotation * Engine::Math::Right, c.right);
    ExpectNear(rotation * Engine::Math::Up, c.up);
}

INSTANTIATE_TEST_SUITE_P(Math, MathRotationTest,
                         ::testing::Values(RotationCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           RotationCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                           RotationCase{{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                           RotationCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                           RotationCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                           // z first, then x, then y: roll 90 then yaw 90.
                                           RotationCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           RotationCase{{45, 90, 0},
                                                        {0.70711f, -0.70711f, 0},
                                                        {0, 0, -1},
                                                        {0.70711f, 0.70711f, 0}}));

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {0, 180, 0}, {300, 45, 200}};
    for (const Vector3& euler : cases) {
        const Vector3 back = Engine::Math::EulerAngles(Engine::Math::Euler(euler));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // The read-back angles describe the same rotation.
        const Engine::Quaternion a = Engine::Math::Euler(euler);
        const Engine::Quaternion b = Engine::Math::Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << euler.x << " " << euler.y << " " << euler.z;
    }
    ExpectNear(Engine::Math::EulerAngles(Engine::Math::Euler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

TEST(Math, InterpolationClampsItsFactor) {
    EXPECT_FLOAT_EQ(Engine::Math::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Engine::Math::Lerp(10.0f, 20.0f, -0.5f), 10.0f);
    EXPECT_FLOAT_EQ(Engine::Math::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Engine::Math::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Engine::Math::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Math::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(Engine::Math::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Engine::Math::DeltaAngle(10.0f, 350.0f), -20.0f);
}

} // namespace
} // namespace EngineTest
