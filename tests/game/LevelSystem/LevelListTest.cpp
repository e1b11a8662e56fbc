// The level list against a real settings store: the stored index, its advance with the wrap that
// skips the first level, the folding of indexes outside the list on reads (the level number
// included), arithmetic at the int limit, and the empty list.
#include "game/LevelSystem/LevelList.h"

#include "engine/settings/SettingsStore.h"
#include "game/LevelSystem/LevelSystemTypes.h"
#include "game/Utilities/TemporaryContent.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Quenwick::Velmora::LevelSystem {
namespace {

using Engine::LogLevel;

// A runtime whose resources hold a level list of `levelCount` scenes "L0", "L1", ... and whose
// settings store keeps its file in `dataDirectory` (by default inside the content's directory).
class LevelListFixture {
public:
    // The types and the list file must be in place before the first call of list(), which loads
    // the list. The log sink is attached last but still before that load, so load errors are
    // captured while messages from the setup are not.
    explicit LevelListFixture(int levelCount, std::filesystem::path dataDirectory = {}) {
        RegisterLevelSystemTypes(runtime.types());
        content.Write("Resources/ScriptableObjects/Levels.json", LevelListFile(levelCount));
        content.InstallIn(runtime);
        // The default cannot stand in the parameter list, because the directory is known only once
        // `content` has been constructed.
        if (dataDirectory.empty())
            dataDirectory = content.directory() / "data";
        store = &runtime.AddService(Engine::SettingsStore::Open(dataDirectory, runtime.log()));
        runtime.log().AddSink(logged);
    }

    LevelList& list() { return LevelList::Instance(); }

    // Declared before the runtime and so destroyed after it: the settings store the runtime holds
    // keeps its file in this directory by default.
    GameTest::TemporaryContent content;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();
    // Not owned: the runtime holds the service, so the pointer is good for as long as the fixture
    // lives.
    Engine::SettingsStore* store = nullptr;

private:
    // A count of 2 gives entries L0 and L1 with one comma between them. A count of 0 gives an
    // empty array, which is still valid JSON, so the load fails on the list's own rule and not on
    // parsing.
    static std::string LevelListFile(int levelCount) {
        std::string levels;
        for (int i = 0; i < levelCount; ++i)
            levels += (i > 0 ? ", " : "") + std::string(R"({"levelName": "L)") + std::to_string(i) + R"("})";
        return R"({"type": "LevelList", "fields": {"levels": [)" + levels + "]}}";
    }
};

// Rows that read expect the stored value to stay as it was: with five levels a stored 7 reads as
// index 2 and number 3 but remains 7, and a stored -3 reads as index 2, since -3 + 5 = 2, and
// remains -3.
struct LevelListCase {
    const char* name;
    int levelCount;
    // Nothing stored is a fresh install.
    std::optional<int> storedIndex;
    // Returning text lets operations that give an index and those that give a name share one
    // column.
    std::function<std::string(LevelList&)> operation;
    std::string expectedResult;
    // What the store holds afterwards; nothing when the operation must not write.
    std::optional<int> expectedStored;
};

std::string Text(int value) {
    return std::to_string(value);
}

// An advance adds one and takes the remainder by the count; a remainder of 0 moves on one more,
// which skips the first level. With five levels 12 gives 13 and then 3, while 9 gives 10, then 0,
// then 1. With a single level the extra step folds back to 0. Negative values keep their sign, as
// the C++ remainder does: -3 is stored as -2 and read as L3. From the int limit, 2147483647, the
// sum 2147483648 leaves 3, so it must be formed without int overflow.
const LevelListCase levelListCases[] = {
    {"fresh install index", 5, std::nullopt, [](LevelList& l) { return Text(l.Index()); }, "0", std::nullopt},
    {"fresh install number", 5, std::nullopt, [](LevelList& l) { return Text(l.GetCurrentLevelNumber()); },
     "1", std::nullopt},
    {"fresh install name", 5, std::nullopt, [](LevelList& l) { return l.GetCurrentLevelName(); }, "L0",
     std::nullopt},
    {"advance to the last", 5, 3, [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L4", 4},
    {"advance past the last skips the first", 5, 4, [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L1",
     1},
    {"advance from beyond a shrunk list", 5, 12, [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L3",
     3},
    {"advance onto a multiple skips one more", 5, 9, [](LevelList& l) { return l.IncreaseLevelIndex(); },
     "L1", 1},
    {"advance with one level", 1, 0, [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L0", 0},
    {"advance with one level from beyond", 1, 5, [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L0",
     0},
    {"advance from a negative index keeps its arithmetic", 5, -3,
     [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L3", -2},
    {"set beyond the list", 5, std::nullopt, [](LevelList& l) { return Text(l.SetIndex(7)); }, "2", 2},
    {"set negative keeps the sign", 5, std::nullopt, [](LevelList& l) { return Text(l.SetIndex(-3)); }, "-3",
     -3},
    {"number of a negative index is that of the level it reads", 5, -3,
     [](LevelList& l) { return Text(l.GetCurrentLevelNumber()); }, "3", -3},
    {"number beyond a shrunk list is that of the level it reads", 5, 7,
     [](LevelList& l) { return Text(l.GetCurrentLevelNumber()); }, "3", 7},
    {"current index beyond a shrunk list folds", 5, 7,
     [](LevelList& l) { return Text(l.GetCurrentLevelIndex()); }, "2", 7},
    {"number at the int limit", 5, std::numeric_limits<int>::max(),
     [](LevelList& l) { return Text(l.GetCurrentLevelNumber()); }, "3", std::numeric_limits<int>::max()},
    {"advance from the int limit", 5, std::numeric_limits<int>::max(),
     [](LevelList& l) { return l.IncreaseLevelIndex(); }, "L3", 3},
    {"first multiple ahead of the int limit", 20, std::nullopt,
     [](LevelList& l) { return Text(l.GetFirstLevelModBy(5, std::numeric_limits<int>::max())); }, "20",
     std::nullopt},
    {"name of a negative stored index folds", 5, -3, [](LevelList& l) { return l.GetCurrentLevelName(); },
     "L2", -3},
    {"name beyond a shrunk list folds", 5, 7, [](LevelList& l) { return l.GetCurrentLevelData().levelName; },
     "L2", 7},
    {"data of an unknown name folds -1 to the last", 5, 0,
     [](LevelList& l) { return l.GetCurrentLevelData("Nowhere").levelName; }, "L4", 0},
    {"name lookup is exact", 5, std::nullopt, [](LevelList& l) { return Text(l.GetLevelIndex("L3")); }, "3",
     std::nullopt},
    {"name lookup is case-sensitive", 5, std::nullopt,
     [](LevelList& l) { return Text(l.GetLevelIndex("l3")); }, "-1", std::nullopt},
    {"first multiple ahead", 20, std::nullopt, [](LevelList& l) { return Text(l.GetFirstLevelModBy(5, 7)); },
     "10", std::nullopt},
    {"first multiple capped at the count", 8, std::nullopt,
     [](LevelList& l) { return Text(l.GetFirstLevelModBy(5, 7)); }, "8", std::nullopt},
    {"first multiple at a multiple", 20, std::nullopt,
     [](LevelList& l) { return Text(l.GetFirstLevelModBy(5, 10)); }, "10", std::nullopt},
    {"first multiple without a modulus", 20, std::nullopt,
     [](LevelList& l) { return Text(l.GetFirstLevelModBy(0, 7)); }, "7", std::nullopt},
};

// The GetFirstLevelModBy rows round the second argument up to a multiple of the first, capped at
// the level count: 7 by 5 gives 10 among 20 levels but 8 among 8. A value that is already a
// multiple stays, and a modulus of 0 returns the value unchanged.
TEST(LevelListTest, IndexArithmeticAndReads) {
    for (const LevelListCase& row : levelListCases) {
        SCOPED_TRACE(row.name);
        LevelListFixture fixture(row.levelCount);
        // Without a stored index the key is left absent, which is not the same as storing 0: the
        // check after the operation can then see whether a read wrote anything.
        if (row.storedIndex)
            fixture.store->SetInt(LevelList::IndexKey, *row.storedIndex);

        EXPECT_EQ(row.operation(fixture.list()), row.expectedResult);
        EXPECT_EQ(fixture.store->HasKey(LevelList::IndexKey), row.expectedStored.has_value());
        if (row.expectedStored) {
            // No row expects 999, so a missing key cannot pass as a stored value.
            EXPECT_EQ(fixture.store->GetInt(LevelList::IndexKey, 999), *row.expectedStored);
        }
        // Folding an index is silent: an index outside the list is no reason for a warning.
        EXPECT_TRUE(fixture.logged->Entries().empty());
    }
}

TEST(LevelListTest, TheStoredIndexSurvivesARestart) {
    // This lends just its directory. Each fixture still writes its own list file, so the settings
    // are all that the two share.
    GameTest::TemporaryContent data;
    {
        // The inner scope ends the first runtime before the second opens the same store, so the
        // index has to come from disk.
        LevelListFixture first(5, data.directory());
        first.list().IncreaseLevelIndex();
    }
    LevelListFixture restarted(5, data.directory());
    // The advance took the index from 0 to 1; L0 here would mean that it was lost.
    EXPECT_EQ(restarted.list().GetCurrentLevelName(), "L1");
}

TEST(LevelListTest, AListWithoutLevelsFailsToLoadNamingItsFileAndTheDefaultListReadsEmptyEntries) {
    LevelListFixture fixture(0);
    LevelList& list = fixture.list();

    EXPECT_EQ(fixture.logged->Count(LogLevel::Error,
                                    "Resources/ScriptableObjects/Levels.json: The level list has no levels"),
              1);
    EXPECT_TRUE(fixture.logged->Contains(LogLevel::Warning, "default instance was created in runtime"));
    // The load has already logged this same error text, so it is cleared to let the last check
    // prove that using the empty list reports it again.
    fixture.logged->Clear();
    EXPECT_EQ(list.GetCurrentLevelName(), "");
    EXPECT_EQ(list.IncreaseLevelIndex(), "");
    // With no levels there is no count to divide by, so the advance from 0 is stored as a plain 1.
    EXPECT_EQ(fixture.store->GetInt(LevelList::IndexKey), 1);
    EXPECT_TRUE(fixture.logged->Contains(LogLevel::Error, "The level list has no levels"));
}

} // namespace
} // namespace Quenwick::Velmora::LevelSystem
