// A sample singleton data asset, kept to check in a scene that singleton assets are found and
// handed out.
#pragma once

#include "engine/core/Asset.h"
#include "game/Utilities/SingletonSO/IAssetPath.h"
#include "game/Utilities/SingletonSO/SingletonScriptable.h"

#include <string>

namespace Quenwick::Utilities::SingletonSO::Test {

// Declared before the asset because a base class cannot name a nested class of the type it derives.
class TestSingletonAssetPath : public IAssetPath {
public:
    // Found by the "ScriptableObjects" folder alone.
    std::string Path() const override { return {}; }
};

class TestSingleton : public SingletonScriptable<TestSingleton, TestSingletonAssetPath> {
public:
    using AssetPath = TestSingletonAssetPath;

    static void Describe(Engine::AssetBuilder<TestSingleton>& asset);

    TestSingleton();

    std::string testString;
};

} // namespace Quenwick::Utilities::SingletonSO::Test
