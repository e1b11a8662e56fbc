// Box collider: its designer fields, their validation and its oriented world box.
#include "engine/physics/BoxCollider.h"

#include <cassert>
#include <fmt/format.h>

namespace Engine {

// Holds a box's edge lengths and turns them into an oriented world box. Validate checks values
// from content, while SetSize asserts the same rule for code and reports the change to physics
// through the base class.
void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Name("BoxCollider").Check(&BoxCollider::Validate);
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size_, AtMost(2.0 * MaxExtent));
}

std::optional<std::string> BoxCollider::Validate(const BoxCollider& box) {
    const Vector3 size = box.size_;
    // The negated form also rejects NaN, which fails every >= test.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f))
        return fmt::format("\"size\" must not be negative, got ({}, {}, {})", size.x, size.y, size.z);
    return std::nullopt;
}

void BoxCollider::SetSize(const Vector3& size) {
    assert(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f);
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::ShapeIn(const WorldFrame& frame) const {
    // The shape takes half extents: size 2 at scale 3 gives 3.
    return ColliderShape::Box(frame.center, {frame.Axis(0), frame.Axis(1), frame.Axis(2)},
                              size_ * frame.scale * 0.5f);
}

} // namespace Engine
