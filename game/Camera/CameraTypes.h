// Registers the component types of the camera rig for content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenwick::Corvane {

void RegisterCameraTypes(Engine::TypeRegistry& types);

} // namespace Quenwick::Corvane
