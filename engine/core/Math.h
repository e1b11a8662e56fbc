// Vectors, rotations and the scalar helpers that game code uses, on glm. Conventions: x right, y up,
// z forward (left-handed); Euler angles in degrees applied z, then x, then y, read back in 0..360.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math {

inline constexpr float Deg2Rad = 0.01745329251994329577f;
inline constexpr float Rad2Deg = 57.2957795130823208768f;

inline const Vector3 Forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Right{1.0f, 0.0f, 0.0f};
inline const Vector3 Up{0.0f, 1.0f, 0.0f};

inline Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler degrees: roll about z first, then pitch about x, then yaw about y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Euler degrees of a rotation, each component in 0..360; at ±90 pitch the roll is folded into yaw.
Vector3 EulerAngles(const Quaternion& rotation);
// Rotation of `degrees` about `axis` (any length but zero).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);

float Clamp01(float value);
float Clamp(float value, float min, float max);
// Interpolation with the factor clamped to 0..1.
float Lerp(float from, float to, float t);
Vector3 Lerp(const Vector3& from, const Vector3& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
float LerpUnclamped(float from, float to, float t);
Vector3 LerpUnclamped(const Vector3& from, const Vector3& to, float t);
// Where `value` lies between `from` and `to`, clamped to 0..1; 0 when the two are equal.
float InverseLerp(float from, float to, float value);
// Moves `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Shortest signed difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
// An angle folded into 0..360.
float Repeat360(float degrees);
bool Approximately(float a, float b, float tolerance = 1e-5f);

// matrix * glm::scale(Matrix4(1), scale): a transform's local matrix from its cached translation and
// rotation.
Matrix4 Scaled(const Matrix4& matrix, const Vector3& scale);

} // namespace Math
} // namespace Engine
