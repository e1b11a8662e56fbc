// The level list is the level system's one content type.
#include "game/LevelSystem/LevelSystemTypes.h"

#include "game/LevelSystem/LevelList.h"

namespace Quenwick::Velmora::LevelSystem {

void RegisterLevelSystemTypes(Engine::TypeRegistry& types) {
    types.RegisterAsset<LevelList>();
}

} // namespace Quenwick::Velmora::LevelSystem
