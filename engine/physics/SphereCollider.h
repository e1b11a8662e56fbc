// A sphere collider of `radius` around the centre; a scaled object scales it by its largest axis,
// so the sphere always covers the scaled object's extent.
#pragma once

#include "engine/physics/Collider.h"

#include <optional>
#include <string>

namespace Engine {

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);
    // For the content loader: an error text when the radius is negative.
    static std::optional<std::string> Validate(const SphereCollider& sphere);

    // In the object's local units; not negative.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ColliderShape ShapeIn(const WorldFrame& frame) const override;

private:
    float radius_ = 0.5f;
};

} // namespace Engine
