// Registration of the particles module's types.
#include "engine/particles/ParticleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

void RegisterParticleTypes(TypeRegistry& types) {
    types.Register<ParticleSystem>();
}

} // namespace Engine
