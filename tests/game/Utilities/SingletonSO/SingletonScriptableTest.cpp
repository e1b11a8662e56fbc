// Finding the one asset of a kind: by its exact path first, then in the singleton folder, else a
// default instance with a warning; Initialize runs once per asset found; a destroyed asset is looked
// up again.
#include "game/Utilities/SingletonSO/SingletonScriptable.h"

#include "game/LevelSystem/LevelList.h"
#include "game/LevelSystem/LevelSystemTypes.h"
#include "game/Utilities/SingletonSO/SingletonTypes.h"
#include "game/Utilities/SingletonSO/TestSingletonBehaviour.h"
#include "game/Utilities/TemporaryContent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Quenwick::Utilities::SingletonSO {
namespace {

using Engine::LogLevel;
using Velmora::LevelSystem::LevelList;

// These tests write small JSON assets into a temporary content root, ask a singleton kind for its
// Instance(), and tell from a label or level name which file was chosen. PathSingleton covers
// kinds with a path of their own, LevelList those without one. The fixture registers the types and
// captures the log. A test that needs content writes its files first, then calls InstallIn, and
// only then asks for the instance. GoogleTest builds a new fixture for each test, so no file, log
// entry or runtime carries over.
class ChosenPath : public IAssetPath {
public:
    // Has neither the Resources folder nor the .json ending, so it stands for
    // Resources/Special/Chosen.json in the tests below.
    std::string Path() const override { return "Special/Chosen"; }
};

// An asset kind with a path of its own, which counts how often it was initialised.
class PathSingleton : public SingletonScriptable<PathSingleton, ChosenPath> {
public:
    static void Describe(Engine::AssetBuilder<PathSingleton>& asset) {
        // The field name must match the key that PathSingletonFile writes, or the label would not
        // reach the object.
        asset.Name("PathSingleton").Field("label", &PathSingleton::label);
    }

    std::string label;
    // Not described as a field, so content cannot set it; it counts per object, and a reloaded
    // asset starts again from 0.
    int initializeCount = 0;

protected:
    void Initialize() override { ++initializeCount; }
};

// The label is pasted in without escaping, so it must hold no quotes or backslashes.
std::string PathSingletonFile(const std::string& label) {
    return R"({"type": "PathSingleton", "fields": {"label": ")" + label + R"("}})";
}

std::string LevelListFile(const std::string& firstLevel) {
    return R"({"type": "LevelList", "fields": {"levels": [{"levelName": ")" + firstLevel + R"("}]}})";
}

class SingletonScriptableTest : public ::testing::Test {
protected:
    SingletonScriptableTest() {
        // Joined before any content is installed, so the tests that expect an empty log cover
        // loading as well.
        runtime.log().AddSink(logged);
        runtime.types().RegisterAsset<PathSingleton>();
        Velmora::LevelSystem::RegisterLevelSystemTypes(runtime.types());
        RegisterSingletonTypes(runtime.types());
    }

    // Declared first and so destroyed last: the files stay on disk until the runtime is gone.
    GameTest::TemporaryContent content;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();
};

TEST_F(SingletonScriptableTest, TheExactPathWinsOverTheFolderAndIsInitialisedOnce) {
    content.Write("Resources/Special/Chosen.json", PathSingletonFile("exact"));
    content.Write("Resources/ScriptableObjects/Other.json", PathSingletonFile("folder"));
    content.InstallIn(runtime);

    PathSingleton& first = PathSingleton::Instance();
    PathSingleton& second = PathSingleton::Instance();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.label, "exact");
    EXPECT_EQ(first.initializeCount, 1);
    EXPECT_TRUE(logged->Entries().empty());
}

TEST_F(SingletonScriptableTest, ThePathIsAlsoLookedUpInsideTheSingletonFolder) {
    // Nothing lies at Resources/Special/Chosen.json here. Another.json sorts before Special, so
    // simply taking the folder's first asset would give "other".
    content.Write("Resources/ScriptableObjects/Special/Chosen.json", PathSingletonFile("nested"));
    content.Write("Resources/ScriptableObjects/Another.json", PathSingletonFile("other"));
    content.InstallIn(runtime);

    EXPECT_EQ(PathSingleton::Instance().label, "nested");
}

TEST_F(SingletonScriptableTest, AKindWithoutAPathTakesTheFirstAssetOfTheFolder) {
    // B is written before A, so the expected "from A" cannot come from the order of creation.
    content.Write("Resources/ScriptableObjects/B.json", LevelListFile("from B"));
    content.Write("Resources/ScriptableObjects/A.json", LevelListFile("from A"));
    content.Write("Resources/Elsewhere/Earlier.json", LevelListFile("outside the folder"));
    content.InstallIn(runtime);

    EXPECT_EQ(LevelList::Instance().GetLevelName(0), "from A");
    EXPECT_TRUE(logged->Entries().empty());
}

TEST_F(SingletonScriptableTest, WithoutAnAssetADefaultIsMadeWithOneWarningNamingTheFullType) {
    // The folder holds an asset, but of another type, so the search has to go by type and still
    // come up empty.
    content.Write("Resources/ScriptableObjects/Sample.json", R"({"type": "TestSingleton"})");
    content.InstallIn(runtime);

    LevelList& first = LevelList::Instance();
    LevelList& second = LevelList::Instance();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.LevelsCount(), 0);
    // Two calls to Instance() leave a single entry, because the default made by the first call is
    // kept for the second.
    ASSERT_EQ(logged->Entries().size(), 1u);
    EXPECT_EQ(logged->Count(LogLevel::Warning,
                            "The scriptable singleton of type Quenwick.Velmora.LevelSystem.LevelList "
                            "is not found, default instance was created in runtime"),
              1);
}

TEST_F(SingletonScriptableTest, ADestroyedAssetIsLoadedAndInitialisedAgain) {
    content.Write("Resources/Special/Chosen.json", PathSingletonFile("exact"));
    content.InstallIn(runtime);
    PathSingleton& first = PathSingleton::Instance();

    // After this only the address of first is used; label and count are read from the reloaded
    // object.
    first.Destroy();
    PathSingleton& reloaded = PathSingleton::Instance();

    EXPECT_NE(&reloaded, &first);
    EXPECT_EQ(reloaded.label, "exact");
    EXPECT_EQ(reloaded.initializeCount, 1);
}

TEST_F(SingletonScriptableTest, TheSampleBehaviourLogsTheDefaultSamplesText) {
    // No content is installed in this test, so there is no asset to find and the default with its
    // warning is expected.
    runtime.CreateObject("Sample").AddComponent<SingletonSO::Test::TestSingletonBehaviour>();
    runtime.Frame(1.0f / 60);

    EXPECT_EQ(logged->Count(LogLevel::Warning,
                            "The scriptable singleton of type "
                            "Quenwick.Utilities.SingletonSO.Test.TestSingleton is not found, "
                            "default instance was created in runtime"),
              1);
    EXPECT_EQ(logged->Count(LogLevel::Info, "It's Work"), 1);
}

} // namespace
} // namespace Quenwick::Utilities::SingletonSO
