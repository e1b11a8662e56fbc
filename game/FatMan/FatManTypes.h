// Registration of the hugger fat man's component and data asset types for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Velmora::FatMan {

void RegisterFatManTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Velmora::FatMan
