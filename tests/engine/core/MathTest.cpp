// The rotation conventions: x right, y up, z forward; Euler degrees applied z, then x, then y; a
// positive yaw turns forward towards +x, a positive pitch towards -y, a positive roll turns right
// towards +y; Euler angles read back in 0..360.
#include "engine/core/Math.h"

#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <random>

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

// Bit for bit, but a NaN's sign and payload are whatever the instructions that made it chose.
bool SameBits(const Engine::Matrix4& expected, const Engine::Matrix4& actual) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::isnan(expected[i][j]) && std::isnan(actual[i][j])) &&
                std::memcmp(&expected[i][j], &actual[i][j], sizeof(float)) != 0)
                return false;
    return true;
}

// Scaled must give the full product's very bits: a zero of the other sign can turn an angle or an
// event's coordinate later on. The matrices are mostly those a transform makes (a translation times
// an axis turn, full of zeros of either sign), the rest anything, with zero, negative and tiny
// scales and values that are not finite.
TEST(Math, ScaledGivesTheBitsOfTheFullProduct) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const std::array<float, 12> special = {0.0f,   -0.0f,  1.0f,  -1.0f,    0.5f,      -2.0f,
                                           1e-40f, -1e30f, 3e38f, Infinity, -Infinity, std::nanf("")};
    const std::array<Engine::Quaternion, 5> turns = {
        Engine::Math::Identity(), Engine::Math::Euler(0, 90, 0), Engine::Math::Euler(180, 0, 0),
        Engine::Math::Euler(0, 0, -90), Engine::Quaternion(-1.0f, -0.0f, 0.0f, -0.0f)};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anyValue(-100.0f, 100.0f);
    // Now and then one of the special values; the values that are not finite more rarely.
    const auto value = [&] {
        return random() % 2 == 0 ? special[random() % (random() % 8 == 0 ? special.size() : 9)]
                                 : anyValue(random);
    };
    for (int i = 0; i < 20000; ++i) {
        Engine::Matrix4 matrix;
        if (random() % 4 != 0) {
            matrix = glm::translate(Engine::Matrix4(1.0f), Vector3(value(), value(), value())) *
                     glm::mat4_cast(turns[random() % turns.size()]);
        } else {
            for (int column = 0; column < 4; ++column)
                matrix[column] = glm::vec4(value(), value(), value(), value());
        }
        const Vector3 scale(value(), value(), value());
        const Engine::Matrix4 expected = matrix * glm::scale(Engine::Matrix4(1.0f), scale);
        ASSERT_TRUE(SameBits(expected, Engine::Math::Scaled(matrix, scale)))
            << "case " << i << ", scale " << scale.x << " " << scale.y << " " << scale.z;
    }
}

} // namespace
} // namespace EngineTest
