// The registration function of the race opponents, called once from the game's type registration.
#include "game/AI/RaceTypes.h"

#include "game/AI/AI.h"
#include "game/AI/AIAnimator.h"
#include "game/AI/AIController.h"
#include "game/AI/SimpleAI.h"

namespace Quenwick::Velmora::AI {

void RegisterRaceTypes(Engine::TypeRegistry& types) {
    types.Register<AIController>();
    types.Register<AIAnimator>();
    types.Register<AI>();
    types.Register<SimpleAI>();
}

} // namespace Quenwick::Velmora::AI
