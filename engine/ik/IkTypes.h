// Registers the IK types for content, from one explicit call so that static linking keeps it.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Engine {

// FullBodyBipedIK.
void RegisterIkTypes(TypeRegistry& types);

} // namespace Engine
