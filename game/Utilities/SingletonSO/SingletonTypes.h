// Registration of the singleton-asset sample's types for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Utilities::SingletonSO {

void RegisterSingletonTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Utilities::SingletonSO
