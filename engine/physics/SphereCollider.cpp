// Sphere collider: its designer fields, their validation and its world sphere.
#include "engine/physics/SphereCollider.h"

#include <cassert>
#include <fmt/format.h>

namespace Engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Name("SphereCollider").Check(&SphereCollider::Validate);
    DescribeCollider(type);
    type.Field("radius", &SphereCollider::radius_, AtMost(MaxExtent));
}

std::optional<std::string> SphereCollider::Validate(const SphereCollider& sphere) {
    // Negated so that NaN is refused as well; a radius of zero passes.
    if (!(sphere.radius_ >= 0.0f))
        return fmt::format("\"radius\" must not be negative, got {}", sphere.radius_);
    return std::nullopt;
}

void SphereCollider::SetRadius(float radius) {
    assert(radius >= 0.0f);
    radius_ = radius;
    // Comes after the new radius is stored, since ShapeIn reads radius_.
    ShapeChanged();
}

ColliderShape SphereCollider::ShapeIn(const WorldFrame& frame) const {
    // With radius 0.5 and scale (1, 3, 2) the world radius is 1.5.
    const float scale = glm::max(frame.scale.x, glm::max(frame.scale.y, frame.scale.z));
    // A sphere is a capsule whose segment has no length, so the capsule overlap tests serve it
    // too.
    return ColliderShape::Capsule(frame.center, frame.center, radius_ * scale);
}

} // namespace Engine
