// Registration of the spline types.
#include "engine/spline/SplineTypes.h"

#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace Engine {

void RegisterSplineTypes(TypeRegistry& types) {
    types.Register<SplineComputer>();
    types.Register<SplineFollower>();
}

} // namespace Engine
