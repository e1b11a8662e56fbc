// Registration of the level list asset for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::LevelSystem {

void RegisterLevelSystemTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::LevelSystem
