// The finish area's registration function, called once from the game's type registration.
#include "game/Environment/PostLevel/PostLevelTypes.h"

#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Environment/PostLevel/FinishLineTrriger.h"
#include "game/Environment/PostLevel/PostLevelGirl.h"

namespace Quenwick::Velmora {

void RegisterPostLevelTypes(Engine::TypeRegistry& types) {
    types.Register<Velmor::Environment::PostLevel::FinishLine>();
    types.Register<FinishLineTrriger>();
    types.Register<PostLevelGirl>();
}

} // namespace Quenwick::Velmora
