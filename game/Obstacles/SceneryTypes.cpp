// The scenery's registration function, called once from the game's type registration.
#include "game/Obstacles/SceneryTypes.h"

#include "game/Obstacles/HumanObstacle.h"
#include "game/Obstacles/Rope.h"
#include "game/Obstacles/RopeHolder.h"
#include "game/Obstacles/Rotator.h"
#include "game/Obstacles/Splash.h"
#include "game/Obstacles/StickMan.h"
#include "game/Obstacles/WaterSplasher.h"

namespace Quenwick::Velmora::Obstacles {

void RegisterSceneryTypes(Engine::TypeRegistry& types) {
    types.Register<WaterSplasher>();
    types.Register<Splash>();
    types.Register<RopeHolder>();
    types.Register<Rope>();
    types.Register<HumanObstacle>();
    // StickMan lives outside Velmora, so its name is looked up from the enclosing Quenwick
    // namespace.
    types.Register<Tarnholt::Objects::StickMan>();
    // Rotator is declared in the global namespace, and the leading :: names that one even if an
    // enclosing namespace gains a Rotator.
    types.Register<::Rotator>();
}

} // namespace Quenwick::Velmora::Obstacles
