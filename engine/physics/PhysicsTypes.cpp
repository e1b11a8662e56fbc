// The registration of every physics component type.
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

// Each component is registered by its C++ type, so a new physics component needs its own line here
// before content can create it by name.
void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<Rigidbody>();
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<CapsuleCollider>();
}

} // namespace Engine
