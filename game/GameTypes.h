// The one place where every component type of the game is registered for content, area by area, so
// that static linking keeps every registration.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora {

void RegisterGameTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora
