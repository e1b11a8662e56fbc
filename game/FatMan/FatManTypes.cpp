// The fat man area's registration function, called once from the game's type registration.
#include "game/FatMan/FatManTypes.h"

#include "game/FatMan/Data.h"
#include "game/FatMan/HuggerFatMan.h"

namespace Quenwick::Velmora::FatMan {

void RegisterFatManTypes(Engine::TypeRegistry& types) {
    types.RegisterAsset<Data>();
    types.Register<HuggerFatMan>();
}

} // namespace Quenwick::Velmora::FatMan
