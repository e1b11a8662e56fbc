// Registration of the particles module's types, called once from the place that sets up a runtime's
// types, so that static linking keeps them.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers the ParticleSystem component.
void RegisterParticleTypes(TypeRegistry& types);

} // namespace Engine
