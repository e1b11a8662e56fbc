// Capsule collider: its designer fields, their validation and its world segment and radius.
#include "engine/physics/CapsuleCollider.h"

#include <cassert>
#include <fmt/format.h>

namespace Engine {

// Holds a capsule's dimensions and turns them into a world segment and radius. Validate checks
// values from content; the setters report each change through the base class, so that physics
// learns of the new shape.
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Name("CapsuleCollider").Check(&CapsuleCollider::Validate);
    DescribeCollider(type);
    type.Field("radius", &CapsuleCollider::radius_, AtMost(MaxExtent))
        .Field("height", &CapsuleCollider::height_, AtMost(2.0 * MaxExtent))
        .Field("axis", &CapsuleCollider::axis_);
}

std::optional<std::string> CapsuleCollider::Validate(const CapsuleCollider& capsule) {
    // Negated so that NaN is rejected as well.
    if (!(capsule.radius_ >= 0.0f))
        return fmt::format("\"radius\" must not be negative, got {}", capsule.radius_);
    if (!(capsule.height_ >= 0.0f))
        return fmt::format("\"height\" must not be negative, got {}", capsule.height_);
    return std::nullopt;
}

void CapsuleCollider::SetRadius(float radius) {
    assert(radius >= 0.0f);
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    assert(height >= 0.0f);
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    axis_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::ShapeIn(const WorldFrame& frame) const {
    const int along = static_cast<int>(axis_);
    // The other two axes, wrapping round: for Y (1) these are Z (2) and X (0).
    const int across1 = (along + 1) % 3;
    const int across2 = (along + 2) % 3;
    // A capsule stays round, so the larger cross scale wins and an uneven scale never makes it too
    // thin.
    const float radius = radius_ * glm::max(frame.scale[across1], frame.scale[across2]);
    // Radius 0.5 and height 2 along Y at scale (1, 2, 3) give a world radius of 1.5 and a half
    // segment of 2 - 1.5 = 0.5. The floor at zero leaves a sphere when the ends would overlap.
    const float halfSegment = glm::max(0.0f, height_ * 0.5f * frame.scale[along] - radius);
    const Vector3 reach = frame.Axis(along) * halfSegment;
    return ColliderShape::Capsule(frame.center - reach, frame.center + reach, radius);
}

} // namespace Engine
