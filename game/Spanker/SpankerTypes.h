// Registers the component types of the spanker area for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Spanker {

void RegisterSpankerTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Spanker
