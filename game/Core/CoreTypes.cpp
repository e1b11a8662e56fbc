// The trigger relays, which scenes place on track elements.
#include "game/Core/CoreTypes.h"

#include "game/Core/Activator.h"
#include "game/Core/ChildTrigger.h"

namespace Quenwick::Velmora::Core {

void RegisterCoreTypes(Engine::TypeRegistry& types) {
    types.Register<ChildTrigger::ChildTrigger>();
    types.Register<Activator>();
}

} // namespace Quenwick::Velmora::Core
