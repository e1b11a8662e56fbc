// The registration function of the chaser, called once from the game's type registration.
#include "game/AI/AITypes.h"

#include "game/AI/FollowerAI.h"

namespace Quenwick::Velmora::AI {

void RegisterAITypes(Engine::TypeRegistry& types) {
    types.Register<FollowerAI>();
}

} // namespace Quenwick::Velmora::AI
