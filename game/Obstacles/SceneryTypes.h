// Registration of the scenery's component types for content: water splashers, ropes, human obstacles,
// stick men and rotators.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Obstacles {

void RegisterSceneryTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Obstacles
