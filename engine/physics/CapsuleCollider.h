// A capsule collider: a cylinder with half-sphere ends, `height` long end to end along one of the
// object's local axes, the shape of a runner's body.
#pragma once

#include "engine/physics/Collider.h"

#include <optional>
#include <string>

namespace Engine {

enum class CapsuleAxis { X, Y, Z };

template <>
inline constexpr std::array EnumNames<CapsuleAxis> = {EnumEntry{"X", 0}, EnumEntry{"Y", 1},
                                                      EnumEntry{"Z", 2}};

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);
    // For the content loader: an error text when the radius or the height is negative.
    static std::optional<std::string> Validate(const CapsuleCollider& capsule);

    // In the object's local units; not negative. A height below twice the radius gives a sphere.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    CapsuleAxis axis() const { return axis_; }
    void SetAxis(CapsuleAxis axis);

protected:
    ColliderShape ShapeIn(const WorldFrame& frame) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

} // namespace Engine
