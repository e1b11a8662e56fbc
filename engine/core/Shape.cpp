#include "engine/core/Shape.h"

namespace Engine {

void Shape::Describe(TypeBuilder<Shape>& type) {
    type.Name("Shape")
        .Field("primitive", &Shape::primitive_)
        .Field("size", &Shape::size_)
        .Field("center", &Shape::center_)
        .Field("color", &Shape::color_);
}

} // namespace Engine
