/*
 * Builds and reads back rotations in the engine's left-handed convention, and supplies the
 * interpolation, stepping and angle helpers. The clamped interpolations go through Clamp01, and
 * the angle functions return degrees folded by Repeat360.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Math {

Quaternion Euler(const Vector3& degrees) {
    const Quaternion yaw = glm::angleAxis(degrees.y * Deg2Rad, Up);
    const Quaternion pitch = glm::angleAxis(degrees.x * Deg2Rad, Right);
    const Quaternion roll = glm::angleAxis(degrees.z * Deg2Rad, Forward);
    // Quaternion products act from right to left, so roll turns the vector first and yaw last.
    return yaw * pitch * roll;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // m[column][row] of R = Ry * Rx * Rz; row 1, column 2 holds -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    // Beyond about 89.74 degrees of pitch, both arguments of each atan2 shrink towards zero and no
    // longer separate yaw from roll.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // With roll taken as 0, the first column is (cos yaw, 0, -sin yaw). Pitch 90, yaw 30, roll
        // 10 reads back as about 90, 20, 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Repeat360(pitch * Rad2Deg), Repeat360(yaw * Rad2Deg), Repeat360(roll * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f)
        return Identity();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // `up` is parallel to `forward` or zero, so another axis must give the right vector: Up, or
    // Right when `forward` is itself nearly vertical.
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(std::abs(f.y) < 0.99f ? Up : Right, f);
    r = glm::normalize(r);
    // Already of unit length, since f and r are perpendicular unit vectors.
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Clamp(float value, float min, float max) {
    // When min exceeds max the result is min, a case that std::clamp leaves undefined.
    return std::max(min, std::min(max, value));
}

float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vector3 Lerp(const Vector3& from, const Vector3& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

Vector3 LerpUnclamped(const Vector3& from, const Vector3& to, float t) {
    return from + (to - from) * t;
}

float InverseLerp(float from, float to, float value) {
    if (from == to)
        return 0.0f;
    // Also works for a descending range: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 offset = target - current;
    const float distance = glm::length(offset);
    // The zero test matters when maxDelta is negative: the first test then fails and the division
    // would be 0 / 0.
    if (distance <= maxDelta || distance == 0.0f)
        return target;
    return current + offset / distance * maxDelta;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 folds to 20; from 10 to 350, 340 becomes -20. A half turn comes out as
    // +180.
    float delta = Repeat360(target - current);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float Repeat360(float degrees) {
    float folded = std::fmod(degrees, 360.0f);
    if (folded < 0.0f)
        folded += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0.
    return folded >= 360.0f ? 0.0f : folded;
}

bool Approximately(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

// The plain product: on the vector unit its sixteen products and twelve sums cost fewer instructions
// than the tests a shortcut needs to keep every bit (the signs of zeros, factors that are not finite).
Matrix4 Scaled(const Matrix4& matrix, const Vector3& scale) {
    return matrix * glm::scale(Matrix4(1.0f), scale);
}

} // namespace Engine::Math
