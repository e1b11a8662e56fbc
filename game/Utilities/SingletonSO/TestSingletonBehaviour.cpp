// Logging the sample asset's text.
#include "game/Utilities/SingletonSO/TestSingletonBehaviour.h"

#include "engine/core/Log.h"
#include "game/Utilities/SingletonSO/TestSingleton.h"

namespace Quenwick::Utilities::SingletonSO::Test {

// Logs the sample asset's string at start; that Instance call finds or creates the asset if none
// is cached, and a default one reads "It's Work".
void TestSingletonBehaviour::Describe(Engine::TypeBuilder<TestSingletonBehaviour>& type) {
    type.Name("TestSingletonBehaviour");
}

void TestSingletonBehaviour::OnStart() {
    log().Info(TestSingleton::Instance().testString);
}

} // namespace Quenwick::Utilities::SingletonSO::Test
