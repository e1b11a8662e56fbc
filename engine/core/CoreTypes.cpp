/*
 * Registers Shape with the given registry, so that content can use it.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Shape.h"

namespace Engine {

void RegisterCoreTypes(TypeRegistry& types) {
    types.Register<Shape>();
}

} // namespace Engine
