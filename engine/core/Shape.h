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
    // Drawn flat on the ground (y = 0) below the object, upright whatever the object's height and
    // turn, and fainter the higher the object is: a blob shadow.
    bool onGround() const { return onGround_; }
    // A colour laid over the shape's own by its alpha (0 shows the shape's own colour): the flash of
    // a hit. Set while drawing, never from content.
    glm::vec4 tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }

private:
    Primitive primitive_ = Primitive::Box;
    Vector3 size_{1.0f};
    Vector3 center_{0.0f};
    glm::vec4 color_{1.0f};
    bool onGround_ = false;
    glm::vec4 tint_{0.0f};
};

} // namespace Engine
