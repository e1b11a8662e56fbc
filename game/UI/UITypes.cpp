// The menus' registration function, called once from the game's type registration.
#include "game/UI/UITypes.h"

#include "game/UI/LoseMenu.h"
#include "game/UI/MainMenu.h"

namespace Quenwick::Velmora {

void RegisterUITypes(Engine::TypeRegistry& types) {
    types.Register<MainMenu>();
    types.Register<LoseMenu>();
}

} // namespace Quenwick::Velmora
