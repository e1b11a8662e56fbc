// Registers the win screen's component type for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora {

void RegisterWinMenuTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora
