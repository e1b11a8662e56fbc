// Registers the component types of side obstacles, mud and jump triggers for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Obstacles {

void RegisterObstacleTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Obstacles
