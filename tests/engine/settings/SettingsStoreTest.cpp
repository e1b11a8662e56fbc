// What a settings store promises whatever its backend: typed values, defaults, HasKey and DeleteKey,
// exact floats and keys. Each behaviour runs on the memory backend, on SQLite, and on SQLite closed
// and reopened between writing and reading, which is how persistence is tested.
#include "engine/settings/SettingsStore.h"

#include "engine/core/Log.h"
#include "support/EnvironmentVariable.h"
#include "support/TemporaryFolder.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using Engine::CaptureSink;
using Engine::Log;
using Engine::LogLevel;
using Engine::SettingsStore;
using Engine::SettingsValue;
using TestSupport::EnvironmentVariable;
using TestSupport::TemporaryFolder;

// The same behaviour tests run once per row of kBackends, with `open` creating the store and
// `reopenBeforeReading` deciding whether it is closed in between. A typical test writes through
// `store`, calls Reopen() and only then reads, so that on the reopened backend the values must
// come from the file. SetUp attaches a capturing sink before it opens the store, and TearDown
// fails the test if an error was logged along the way. The data directory test at the end stands
// apart: it needs no store and depends only on environment variables.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&, Log&)> open;
    bool reopenBeforeReading;
};

// Takes and ignores the folder and the log so that it has the signature the table's `open`
// expects.
std::unique_ptr<SettingsStore> OpenInMemory(const std::filesystem::path&, Log&) {
    return SettingsStore::InMemory();
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const BackendCase& backend, std::ostream* out) {
    *out << backend.name;
}

// The memory backend must not ask for reopening: a second InMemory() store would not hold what the
// test wrote to the first.
const BackendCase kBackends[] = {
    {"Memory", OpenInMemory, false},
    {"Sqlite", SettingsStore::Open, false},
    {"SqliteReopened", SettingsStore::Open, true},
};

class SettingsStoreBehaviour : public testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        // Attached before the store is opened, so that errors logged while opening are caught as
        // well.
        log.AddSink(capture);
        store = GetParam().open(directory.path(), log);
    }
    void TearDown() override {
        for (const auto& entry : capture->Entries())
            EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
    }

    // Marks the end of the writes of a test: a persistent backend is closed and opened again here.
    void Reopen() {
        if (!GetParam().reopenBeforeReading)
            return;
        // Closed explicitly first. Assigning alone would open the new store while the old one was
        // still alive, and the file would never be read after a clean close.
        store.reset();
        store = GetParam().open(directory.path(), log);
    }

    // Calls the setter that matches the type held by the variant, which lets tables mix ints,
    // floats and text. The `if constexpr` is needed because the visitor is instantiated for each
    // alternative, and a call such as SetInt with a string would not compile.
    void Write(std::string_view key, const SettingsValue& value) {
        std::visit(
            [&](const auto& typed) {
                using T = std::decay_t<decltype(typed)>;
                if constexpr (std::is_same_v<T, int>)
                    store->SetInt(key, typed);
                else if constexpr (std::is_same_v<T, float>)
                    store->SetFloat(key, typed);
                else
                    store->SetString(key, typed);
            },
            value);
    }

    // Members are destroyed in reverse order, so the store goes before the log it was opened with
    // and before the folder that holds its file. Keep `store` last.
    TemporaryFolder directory;
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::unique_ptr<SettingsStore> store;
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreBehaviour, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<BackendCase>& info) { return info.param.name; });

// These defaults differ from zero, from empty text and from the values stored in the tables, so a
// read that falls back can be told from one that found something.
constexpr int kIntDefault = -1;
constexpr float kFloatDefault = -1.5f;
constexpr const char* kTextDefault = "none";

// What each typed read returns after `stored` was written (nothing written when empty).
struct TypedReadCase {
    // Serves as the key as well as the trace label, so names must be unique: the rows share one
    // store.
    const char* name;
    std::optional<SettingsValue> stored;
    int asInt;
    float asFloat;
    std::string asText;
};

// A row expects its value from one getter and the defaults from the other two: after 2.5f is
// written, GetInt gives -1, GetFloat 2.5 and GetString "none". Text "42" is not converted to a
// number. The text with a NUL needs its explicit length of 3, as a plain C string would end after
// "a".
const TypedReadCase kTypedReads[] = {
    {"absent", std::nullopt, kIntDefault, kFloatDefault, kTextDefault},
    {"int", 42, 42, kFloatDefault, kTextDefault},
    {"int zero", 0, 0, kFloatDefault, kTextDefault},
    {"int min", std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), kFloatDefault,
     kTextDefault},
    {"int max", std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), kFloatDefault,
     kTextDefault},
    {"float", 2.5f, kIntDefault, 2.5f, kTextDefault},
    {"float zero", 0.0f, kIntDefault, 0.0f, kTextDefault},
    {"text", std::string("hello"), kIntDefault, kFloatDefault, "hello"},
    {"empty text", std::string(), kIntDefault, kFloatDefault, ""},
    {"numeric text", std::string("42"), kIntDefault, kFloatDefault, "42"},
    {"text with a NUL", std::string("a\0b", 3), kIntDefault, kFloatDefault, std::string("a\0b", 3)},
    {"text like SQL", std::string("'); DROP TABLE settings; --"), kIntDefault, kFloatDefault,
     "'); DROP TABLE settings; --"},
    {"unicode text", std::string("Ünïcødé ✓"), kIntDefault, kFloatDefault, "Ünïcødé ✓"},
    {"long text", std::string(100000, 'x'), kIntDefault, kFloatDefault, std::string(100000, 'x')},
};

TEST_P(SettingsStoreBehaviour, ReadsReturnTheValueOnlyForTheTypeItWasWrittenAs) {
    for (const TypedReadCase& read : kTypedReads)
        if (read.stored)
            Write(read.name, *read.stored);
    Reopen();
    for (const TypedReadCase& read : kTypedReads) {
        SCOPED_TRACE(read.name);
        // HasKey separates a stored zero or empty text from a key that was never written.
        EXPECT_EQ(store->HasKey(read.name), read.stored.has_value());
        EXPECT_EQ(store->GetInt(read.name, kIntDefault), read.asInt);
        EXPECT_EQ(store->GetFloat(read.name, kFloatDefault), read.asFloat);
        EXPECT_EQ(store->GetString(read.name, kTextDefault), read.asText);
    }
}

TEST_P(SettingsStoreBehaviour, DefaultsWithoutArgumentsAreZeroAndEmpty) {
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");
}

// Bits are compared rather than floats, because a NaN is unequal even to itself and -0.0f equals
// 0.0f, so a lost sign would pass unseen.
TEST_P(SettingsStoreBehaviour, FloatsComeBackBitForBit) {
    const std::uint32_t bitPatterns[] = {
        std::bit_cast<std::uint32_t>(0.1f),
        std::bit_cast<std::uint32_t>(-0.0f),
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()),
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()),
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::lowest()),
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()),
        std::bit_cast<std::uint32_t>(-std::numeric_limits<float>::infinity()),
        0x7fc01234u, // a quiet NaN with a payload
        0xffc00001u, // a negative one
    };
    for (std::uint32_t bits : bitPatterns)
        store->SetFloat(fmt::format("{:08x}", bits), std::bit_cast<float>(bits));
    Reopen();
    // The default 1.0f is not among the patterns, so a value that was lost cannot pass as a match.
    for (std::uint32_t bits : bitPatterns)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(fmt::format("{:08x}", bits), 1.0f)), bits)
            << fmt::format("{:08x}", bits);
}

TEST_P(SettingsStoreBehaviour, KeysAreComparedByteForByte) {
    // The keys differ in case, spaces, or what follows a NUL, and the empty key counts as valid.
    const std::string keys[] = {
        "", "k", "K", "k ", " k", "ключ", std::string("k\0k", 3), "'; DROP TABLE settings; --"};
    // The stored value is the key's index, so two keys treated as one show up as a wrong number:
    // if case were folded, writing "K" would leave 2 under "k", where 1 is expected. A key cut at
    // its NUL would put 6 there.
    for (int index = 0; index < static_cast<int>(std::size(keys)); ++index)
        store->SetInt(keys[index], index);
    Reopen();
    for (int index = 0; index < static_cast<int>(std::size(keys)); ++index)
        EXPECT_EQ(store->GetInt(keys[index], kIntDefault), index) << "key '" << keys[index] << "'";
}

TEST_P(SettingsStoreBehaviour, DeleteKeyRemovesAValueOfAnyTypeAndNothingElse) {
    const SettingsValue values[] = {7, 7.5f, std::string("seven")};
    // The variant's index, 0 to 2, gives each type its own key, from "deleted 0" for the int to
    // "deleted 2" for the text.
    for (const SettingsValue& value : values)
        Write(fmt::format("deleted {}", value.index()), value);
    store->SetInt("kept", 1);
    for (const SettingsValue& value : values)
        store->DeleteKey(fmt::format("deleted {}", value.index()));
    // Deleting an absent key has to be harmless: it must neither log an error, which TearDown
    // would catch, nor create the key.
    store->DeleteKey("never written");
    Reopen();
    for (const SettingsValue& value : values) {
        const std::string key = fmt::format("deleted {}", value.index());
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->HasKey(key));
        EXPECT_EQ(store->GetInt(key, kIntDefault), kIntDefault);
        EXPECT_EQ(store->GetFloat(key, kFloatDefault), kFloatDefault);
        EXPECT_EQ(store->GetString(key, kTextDefault), kTextDefault);
    }
    EXPECT_FALSE(store->HasKey("never written"));
    EXPECT_EQ(store->GetInt("kept"), 1);
}

TEST_P(SettingsStoreBehaviour, WritingAnotherTypeReplacesValueAndType) {
    store->SetInt("score", 10);
    store->SetString("score", "ten");
    store->SetFloat("volume", 0.5f);
    store->SetInt("volume", 1);
    Reopen();
    EXPECT_EQ(store->GetString("score"), "ten");
    // The old int 10 must be gone, not merely hidden behind the text, so the read by the former
    // type falls back to its default.
    EXPECT_EQ(store->GetInt("score", kIntDefault), kIntDefault);
    EXPECT_EQ(store->GetInt("volume"), 1);
    EXPECT_EQ(store->GetFloat("volume", kFloatDefault), kFloatDefault);
}

TEST_P(SettingsStoreBehaviour, TheLastWriteWins) {
    for (int value = 0; value < 5; ++value)
        store->SetInt("level", value);
    // The delete sits between writes of two types, so the final read also shows that a deleted key
    // can be written again.
    store->DeleteKey("level");
    store->SetString("level", "again");
    Reopen();
    EXPECT_EQ(store->GetString("level"), "again");
}

TEST(SettingsDataDirectory, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all fall back to
    // the directory under HOME.
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/data/xdg", "/data/xdg/velmora"},
        {"XDG_DATA_HOME unset", nullptr, "/home/ann/.local/share/velmora"},
        {"XDG_DATA_HOME empty", "", "/home/ann/.local/share/velmora"},
        {"XDG_DATA_HOME relative", "data/xdg", "/home/ann/.local/share/velmora"},
    };
    const EnvironmentVariable home("HOME", "/home/ann");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Scoped to the loop body, so one row's setting ends before the next row makes its own,
        // while HOME stays fixed for all of them.
        const EnvironmentVariable dataHome("XDG_DATA_HOME", test.xdgDataHome);
        EXPECT_EQ(Engine::DefaultDataDirectory(), std::filesystem::path(test.expected));
    }
}

} // namespace
