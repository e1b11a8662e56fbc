// Registers the component types of the menus for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora {

void RegisterUITypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora
