// The spanker area's registration function, called once from the game's type registration.
#include "game/Spanker/SpankerTypes.h"

#include "game/Spanker/Data.h"
#include "game/Spanker/Spanker.h"

namespace Quenwick::Velmora::Spanker {

void RegisterSpankerTypes(Engine::TypeRegistry& types) {
    types.RegisterAsset<Data>();
    types.Register<Spanker>();
}

} // namespace Quenwick::Velmora::Spanker
