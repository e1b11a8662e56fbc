// The registration function of the level manager, called once from the game's type registration.
#include "game/Managers/ManagerTypes.h"

#include "game/Managers/LevelManager.h"

namespace Quenwick::Velmora::Managers {

void RegisterManagerTypes(Engine::TypeRegistry& types) {
    types.Register<LevelManager>();
}

} // namespace Quenwick::Velmora::Managers
