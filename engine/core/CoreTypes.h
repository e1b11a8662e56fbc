// Registers the component types of the core module for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterCoreTypes(TypeRegistry& types);

} // namespace Engine
