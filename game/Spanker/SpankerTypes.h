// Registers the spanker's component and data asset types for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::Spanker {

void RegisterSpankerTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::Spanker
