// Registers the component types of the level manager for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Managers {

void RegisterManagerTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Managers
