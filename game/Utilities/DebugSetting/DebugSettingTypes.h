// Registers the debug menu, its slider and the game's setting groups for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Utilities::DebugSetting {

void RegisterDebugSettingTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Utilities::DebugSetting
