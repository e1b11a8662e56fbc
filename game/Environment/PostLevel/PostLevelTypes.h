// Registers the component types of the finish area (the finish line and its show) for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora {

void RegisterPostLevelTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora
