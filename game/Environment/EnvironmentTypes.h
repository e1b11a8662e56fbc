// Registers the component types of gates and coffee cups for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Environment {

void RegisterEnvironmentTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Environment
