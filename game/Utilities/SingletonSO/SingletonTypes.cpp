// The sample asset and the component that reads it.
#include "game/Utilities/SingletonSO/SingletonTypes.h"

#include "game/Utilities/SingletonSO/TestSingleton.h"
#include "game/Utilities/SingletonSO/TestSingletonBehaviour.h"

namespace Quenwick::Utilities::SingletonSO {

void RegisterSingletonTypes(Engine::TypeRegistry& types) {
    types.RegisterAsset<Test::TestSingleton>();
    types.Register<Test::TestSingletonBehaviour>();
}

} // namespace Quenwick::Utilities::SingletonSO
