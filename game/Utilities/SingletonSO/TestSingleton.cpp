// The sample asset's content description and default value.
#include "game/Utilities/SingletonSO/TestSingleton.h"

namespace Quenwick::Utilities::SingletonSO::Test {

void TestSingleton::Describe(Engine::AssetBuilder<TestSingleton>& asset) {
    asset.Name("TestSingleton").Field("testString", &TestSingleton::testString);
}

TestSingleton::TestSingleton() : testString("It's Work") {}

} // namespace Quenwick::Utilities::SingletonSO::Test
