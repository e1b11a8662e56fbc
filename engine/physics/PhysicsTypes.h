// Registers the physics components with the type registry, so that content can create them by name.
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace Engine
