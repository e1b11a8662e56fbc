// Shape: how the window front end draws an object — a primitive, its size and a flat colour. It is
// plain engine data; headless runs never read it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Math.h"

namespace Engine {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };

template <>
inline constexpr std::array EnumNames<Primitive> = {EnumEntry{"Box", 0}, EnumEntry{"Sphere", 1},
                                                    EnumEntry{"Capsule", 2}, EnumEntry{"Cylinder", 3},
                                                    EnumEntry{"Plane", 4}};

class Shape : public Component {
public:
    static void Describe(TypeBuilder<Shape>& type);

    Primitive primitive() const { return primitive_; }
    // Extent along each local axis in world units, before the object's scale.
    Vector3 size() const { return size_; }
    // Offset from the object's origin, in its local axes.
    Vector3 center() const { return center_; }
    // Linear RGBA, each 0..1.
    glm::vec4 color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

private:
    Primitive primitive_ = Primitive::Box;
    Vector3 size_{1.0f};
    Vector3 center_{0.0f};
    glm::vec4 color_{1.0f};
};

} // namespace Engine
