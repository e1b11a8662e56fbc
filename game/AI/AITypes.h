// Registers the component types of the chaser for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::AI {

void RegisterAITypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::AI
