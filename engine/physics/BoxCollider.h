// A box collider: an oriented box of `size` around the centre, turned and scaled with its object, so
// rotated obstacles of a track are tested as the boxes they are.
#pragma once

#include "engine/physics/Collider.h"

#include <optional>
#include <string>

namespace Engine {

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);
    // For the content loader: an error text when a designer value cannot describe a box.
    static std::optional<std::string> Validate(const BoxCollider& box);

    // Edge lengths in the object's local space; none negative.
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    ColliderShape ShapeIn(const WorldFrame& frame) const override;

private:
    Vector3 size_{1.0f};
};

} // namespace Engine
