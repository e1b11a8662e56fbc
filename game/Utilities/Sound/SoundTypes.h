// Registration of the sound manager for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Utilities::Sound {

void RegisterSoundTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Utilities::Sound
