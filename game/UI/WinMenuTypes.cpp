// The win screen's registration function, called once from the game's type registration.
#include "game/UI/WinMenuTypes.h"

#include "game/UI/WinMenu.h"

namespace Quenwick::Velmora {

void RegisterWinMenuTypes(Engine::TypeRegistry& types) {
    types.Register<WinMenu>();
}

} // namespace Quenwick::Velmora
