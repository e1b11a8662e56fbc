// The runner area's registration function, called once from the game's type registration.
#include "game/Player/PlayerTypes.h"

#include "game/Player/PlayerController.h"
#include "game/Player/PlayerEffect.h"
#include "game/Player/RunnerAnimation.h"

namespace Quenwick::Velmora {

void RegisterPlayerTypes(Engine::TypeRegistry& types) {
    types.Register<Player::PlayerController>();
    types.Register<Player::RunnerAnimation>();
    types.Register<Player::PlayerEffect>();
}

} // namespace Quenwick::Velmora
