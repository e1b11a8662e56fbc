// Registers the runner's component types (her controller, animation and effects) for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora {

void RegisterPlayerTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora
