#include "game/GameTypes.h"

namespace Quenwick::Velmora {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    // Each area adds its registration function here as it is built.
    (void)types;
}

} // namespace Quenwick::Velmora
