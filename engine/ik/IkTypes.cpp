// Registration of the IK types.
#include "engine/ik/IkTypes.h"

#include "engine/ik/FullBodyBipedIK.h"

namespace Engine {

void RegisterIkTypes(TypeRegistry& types) {
    types.Register<FullBodyBipedIK>();
}

} // namespace Engine
