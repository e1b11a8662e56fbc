// Resources::Load by path against LoadAll of a folder: one cached asset per file, the documented
// folder order, type filtering, reference cycles between data assets, and the destroy rules.
#include "ContentTestTypes.h"

#include <gmock/gmock.h>

namespace ContentTest {
namespace {

using ::testing::ElementsAre;

class ContentResources : public ContentTestBase {
protected:
    // No scene is loaded, because these tests need only the open root and its resources.
    void SetUp() override { Open(FixtureRoot("good")); }
};

// Reduces the assets to their titles, so a wrong order shows up as readable names instead of
// addresses. The pointers must not be null.
std::vector<std::string> Titles(const std::vector<TestData*>& assets) {
    std::vector<std::string> titles;
    for (const TestData* asset : assets)
        titles.push_back(asset->title);
    return titles;
}

TEST_F(ContentResources, LoadAllOrdersByPathAndSharesTheAssetsThatLoadFinds) {
    // Byte order puts "Level10" before "Level2" because '1' comes before '2', and the Nested
    // folder last because 'N' comes after 'G' and 'L'.
    const std::vector<TestData*> all = resources->LoadAll<TestData>("Data");

    // Byte order of paths, subfolders included; the template in the folder is not a TestData.
    EXPECT_THAT(Titles(all), ElementsAre("Gold", "Level10", "Level2", "Bronze"));
    ASSERT_EQ(all.size(), 4u);
    // The pointers must be equal whether or not the extension is given, so both spellings lead to
    // one cached asset.
    EXPECT_EQ(resources->Load<TestData>("Data/Level2"), all[2]);
    EXPECT_EQ(resources->Load<TestData>("Data/Level2.json"), all[2]);
    EXPECT_EQ(resources->Load<TestData>("Data/Nested/Bronze"), all[3]);
    // The base type lets the template through as well, which makes five where TestData gives four.
    EXPECT_EQ(resources->LoadAll<Engine::Asset>("Data").size(), 5u);
    EXPECT_EQ(resources->LoadAll<TestData>().size(), 4u);
    EXPECT_EQ(all[3]->path(), "Resources/Data/Nested/Bronze.json");
    EXPECT_EQ(all[3]->name(), "Bronze");
    // Passing over an asset of another type in LoadAll is no error, unlike asking for it by path
    // with Load.
    EXPECT_THAT(Errors(), ElementsAre());
}

TEST_F(ContentResources, ReferenceCyclesBetweenAssetsResolveToTheSameObjects) {
    TestData* gold = resources->Load<TestData>("Data/Gold");
    ASSERT_NE(gold, nullptr);
    // Each step is tested before the next one goes through it, so a broken chain fails here
    // instead of reading through an empty reference.
    ASSERT_TRUE(gold->next && gold->next->next && gold->next->next->next);
    EXPECT_EQ(gold->next->level, 2);
    EXPECT_EQ(gold->next->next->level, 10);
    EXPECT_EQ(gold->next->next->next.Get(), gold);
}

TEST_F(ContentResources, FileAssetsLoadThroughTheirLoaderAndTypesAreChecked) {
    Tone* tone = resources->Load<Tone>("Sounds/beep");
    ASSERT_NE(tone, nullptr);
    EXPECT_FLOAT_EQ(tone->pitch, 440.0f);
    EXPECT_EQ(resources->Load<TestData>("Sounds/beep"), nullptr);
    EXPECT_EQ(resources->Load<TestData>("Data/Missing"), nullptr);
    // The first message can name the file because it was found and only its type is wrong. The
    // second repeats the path as asked for, since no file matches it.
    EXPECT_THAT(Errors(),
                ElementsAre("Resources/Sounds/beep.tone: is a ContentTest::Tone, not a ContentTest::TestData",
                            "no asset \"Data/Missing\" in Resources/"));
}

TEST_F(ContentResources, ADestroyedAssetReadsEmptyAndLoadsAnewFromItsFile) {
    TestData* gold = resources->Load<TestData>("Data/Gold");
    ASSERT_NE(gold, nullptr);
    Ref<TestData> held(gold);
    // The file says 1, so this value tells the changed object from one read anew.
    gold->level = 99;

    gold->Destroy();
    EXPECT_FALSE(held);
    TestData* fresh = resources->Load<TestData>("Data/Gold");
    ASSERT_NE(fresh, nullptr);
    // Both addresses are compared before a frame runs; the check relies on the old object's memory
    // not having been given to the new one.
    EXPECT_NE(fresh, gold);
    EXPECT_EQ(fresh->level, 1);
    EXPECT_EQ(resources->Load<TestData>("Data/Gold"), fresh);
    // After a frame the old reference must still be empty although its file is loaded again, and
    // the new asset must not be affected by the destruction of the old one.
    runtime.Frame(Frame60);
    EXPECT_FALSE(held);
    EXPECT_TRUE(fresh->alive());
}

} // namespace
} // namespace ContentTest
