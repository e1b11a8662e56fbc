/*
 * Binds content field names to a shape's members, with limits on size and colour; tint_ is not
 * bound.
 */
#include "engine/core/Shape.h"

namespace Engine {

void Shape::Describe(TypeBuilder<Shape>& type) {
    type.Name("Shape")
        .Field("primitive", &Shape::primitive_)
        .Field("size", &Shape::size_, NonNegative)
        .Field("center", &Shape::center_)
        .Field("color", &Shape::color_, Within(0.0, 1.0))
        .Field("onGround", &Shape::onGround_);
}

} // namespace Engine
