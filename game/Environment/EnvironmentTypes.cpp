// The registration function of gates and coffee cups, called once from the game's type registration.
#include "game/Environment/EnvironmentTypes.h"

#include "game/Environment/CoffeeCup.h"
#include "game/Environment/Gate.h"

namespace Quenwick::Velmora::Environment {

void RegisterEnvironmentTypes(Engine::TypeRegistry& types) {
    types.Register<Gate>();
    types.Register<Project::Code::Script::Environment::CoffeeCup>();
}

} // namespace Quenwick::Velmora::Environment
