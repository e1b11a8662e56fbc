// Registers the component types of the race opponents and the simple runners for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::AI {

void RegisterRaceTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::AI
