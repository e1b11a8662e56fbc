// Registration of the core utilities' component types for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Core {

void RegisterCoreTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Core
