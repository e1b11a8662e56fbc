// The boot area's registration function, called once from the game's type registration.
#include "game/Boot/BootTypes.h"

#include "game/Boot/BootSceneRule.h"
#include "game/Boot/Initializer.h"

namespace Quenwick::Velmora {

void RegisterBootTypes(Engine::TypeRegistry& types) {
    types.Register<Initializer>();
    types.AddSceneRule(&BootSceneRule::Check);
}

} // namespace Quenwick::Velmora
