// Registers the boot scene's component types for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora {

void RegisterBootTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora
