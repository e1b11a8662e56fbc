// Registers the spline types for content, from one explicit call so that static linking keeps it.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Engine {

// SplineComputer and SplineFollower.
void RegisterSplineTypes(TypeRegistry& types);

} // namespace Engine
