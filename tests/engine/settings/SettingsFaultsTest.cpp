// How the SQLite-backed store survives bad disks and bad files: an unusable data directory, a file
// that is not a readable database, and a writer killed in the middle of its writes.
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "support/TemporaryFolder.h"

#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Engine::CaptureSink;
using Engine::Log;
using Engine::LogLevel;
using Engine::SettingsStore;
using TestSupport::TemporaryFolder;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LoggedTest : public testing::Test {
protected:
    LoggedTest() { log.AddSink(capture); }

    bool ErrorMentions(std::string_view fragment) const {
        return capture->Contains(LogLevel::Error, fragment);
    }

    TemporaryFolder directory;
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

// Fault cases that are single tests rather than rows of a table.
using SettingsFaults = LoggedTest;

TEST_F(SettingsFaults, OpenCreatesMissingDirectoriesAndTheStoreFile) {
    const fs::path data = directory.path() / "nested" / "velmora";
    SettingsStore::Open(data, log)->SetInt("coins", 3);
    EXPECT_TRUE(fs::is_regular_file(data / "settings.db"));
    EXPECT_EQ(SettingsStore::Open(data, log)->GetInt("coins"), 3);
    EXPECT_FALSE(capture->Contains(LogLevel::Error, ""));
}

// --- A data directory that cannot be used -----------------------------------------------------

struct UnusableCase {
    const char* name;
    // Builds the unusable data directory under `root` and returns it.
    std::function<fs::path(const fs::path& root)> make;
    // Permissions do not stop root, so these cases cannot be shown when the tests run as root.
    bool reliesOnPermissions;
};

fs::path FileInTheWay(const fs::path& root) {
    WriteFile(root / "file", "not a directory");
    return root / "file";
}

fs::path ReadOnlyDirectory(const fs::path& root) {
    fs::create_directory(root / "locked");
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return root / "locked";
}

fs::path ReadOnlyStoreFile(const fs::path& root) {
    Log quiet;
    SettingsStore::Open(root / "data", quiet)->SetInt("coins", 3);
    fs::permissions(root / "data" / "settings.db", fs::perms::owner_read);
    return root / "data";
}

void PrintTo(const UnusableCase& test, std::ostream* out) {
    *out << test.name;
}

const UnusableCase kUnusableDirectories[] = {
    {"PathIsAFile", FileInTheWay, false},
    {"ParentIsAFile", [](const fs::path& root) { return FileInTheWay(root) / "velmora"; }, false},
    {"ReadOnlyDirectory", ReadOnlyDirectory, true},
    {"ReadOnlyStoreFile", ReadOnlyStoreFile, true},
};

class SettingsUnusableDirectory : public LoggedTest, public testing::WithParamInterface<UnusableCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsUnusableDirectory, testing::ValuesIn(kUnusableDirectories),
                         [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

TEST_P(SettingsUnusableDirectory, LogsThePathAndKeepsSettingsInMemory) {
    if (GetParam().reliesOnPermissions && geteuid() == 0)
        GTEST_SKIP() << "root writes whatever the permissions say";
    const fs::path data = GetParam().make(directory.path());

    std::unique_ptr<SettingsStore> store = SettingsStore::Open(data, log);

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ErrorMentions(data.string())) << "no error names " << data;
    EXPECT_TRUE(ErrorMentions("in memory"));
    store->SetInt("coins", 5);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

TEST_F(SettingsFaults, AReadOnlyStoreFileIsLeftAsItWas) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes whatever the permissions say";
    const fs::path data = ReadOnlyStoreFile(directory.path());
    SettingsStore::Open(data, log)->SetInt("coins", 9);
    fs::permissions(data / "settings.db", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SettingsStore::Open(data, log)->GetInt("coins"), 3);
}

// --- A store file that is not a readable database ---------------------------------------------

// A real store file with enough rows to fill several pages.
void WriteRealStore(const fs::path& data) {
    Log quiet;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(data, quiet);
    for (int index = 0; index < 100; ++index)
        store->SetString(fmt::format("key{}", index), std::string(1000, 'v'));
}

void WriteForeignDatabase(const fs::path& data) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &connection), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(connection, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(connection);
}

struct CorruptCase {
    const char* name;
    // Leaves a spoiled "settings.db" in the data directory.
    std::function<void(const fs::path& data)> spoil;
};

void PrintTo(const CorruptCase& test, std::ostream* out) {
    *out << test.name;
}

const CorruptCase kCorruptFiles[] = {
    {"TextFile", [](const fs::path& data) { WriteFile(data / "settings.db", "volume=0.5\nlevel=3\n"); }},
    {"RandomBytes",
     [](const fs::path& data) {
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes)
             byte = static_cast<char>(random());
         WriteFile(data / "settings.db", bytes);
     }},
    {"DamagedPages",
     [](const fs::path& data) {
         WriteRealStore(data);
         std::string bytes = ReadFile(data / "settings.db");
         std::fill(bytes.begin() + 4096, bytes.end(), '\xa5');
         WriteFile(data / "settings.db", bytes);
     }},
    {"TruncatedHeader",
     [](const fs::path& data) {
         WriteRealStore(data);
         WriteFile(data / "settings.db", ReadFile(data / "settings.db").substr(0, 60));
     }},
    {"ForeignTables", WriteForeignDatabase},
};

class SettingsCorruptFile : public LoggedTest, public testing::WithParamInterface<CorruptCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsCorruptFile, testing::ValuesIn(kCorruptFiles),
                         [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_P(SettingsCorruptFile, IsSetAsideUntouchedAndTheStoreStartsEmpty) {
    const fs::path data = directory.path();
    const fs::path file = data / "settings.db";
    const fs::path aside = data / "settings.db.corrupt-1";
    GetParam().spoil(data);
    const std::string spoiled = ReadFile(file);

    std::unique_ptr<SettingsStore> store = SettingsStore::Open(data, log);

    EXPECT_TRUE(capture->Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, aside.string()));
    EXPECT_EQ(ReadFile(aside), spoiled);
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    store->SetInt("coins", 4);
    store.reset();
    capture->Clear();
    EXPECT_EQ(SettingsStore::Open(data, log)->GetInt("coins"), 4) << "the fresh file is not persistent";
    EXPECT_FALSE(capture->Contains(LogLevel::Error, ""));
}

TEST_F(SettingsFaults, SettingAsideNeverReplacesAnEarlierSetAsideFile) {
    const fs::path data = directory.path();
    WriteFile(data / "settings.db.corrupt-1", "first");
    WriteFile(data / "settings.db", "second");
    SettingsStore::Open(data, log);
    EXPECT_EQ(ReadFile(data / "settings.db.corrupt-1"), "first");
    EXPECT_EQ(ReadFile(data / "settings.db.corrupt-2"), "second");
}

// --- A writer killed in the middle of its writes -----------------------------------------------

// Write number w goes to slot w % kSlots and carries w itself, so that every value says which write
// made it. Slots take turns at the three types; text is long enough to span several database pages,
// so that a torn write would show.
constexpr int kSlots = 60;
constexpr int kMaxWrites = 50000; // a pipe holds this many one-byte reports without blocking
constexpr std::size_t kTextLength = 5000;

std::string SlotKey(int slot) {
    return fmt::format("slot{}", slot);
}

std::string TextOfWrite(int write) {
    return fmt::format("{}:", write) + std::string(kTextLength, static_cast<char>('a' + write % 26));
}

void PerformWrite(SettingsStore& store, int write) {
    const int slot = write % kSlots;
    switch (slot % 3) {
    case 0:
        store.SetInt(SlotKey(slot), write);
        break;
    case 1:
        store.SetFloat(SlotKey(slot), static_cast<float>(write));
        break;
    default:
        store.SetString(SlotKey(slot), TextOfWrite(write));
        break;
    }
}

constexpr int kEmptySlot = -1;
constexpr int kUnwrittenValue = -2;

// The write number that a slot's value carries; kUnwrittenValue when no write made that value.
int WriteHeldBy(const SettingsStore& store, int slot) {
    const std::string key = SlotKey(slot);
    if (!store.HasKey(key))
        return kEmptySlot;
    int write = kUnwrittenValue;
    if (slot % 3 == 0) {
        write = store.GetInt(key, kUnwrittenValue);
    } else if (slot % 3 == 1) {
        const float value = store.GetFloat(key, static_cast<float>(kUnwrittenValue));
        write =
            static_cast<float>(static_cast<int>(value)) == value ? static_cast<int>(value) : kUnwrittenValue;
    } else {
        const std::string text = store.GetString(key);
        std::from_chars(text.data(), text.data() + text.size(), write);
        if (write < 0 || text != TextOfWrite(write))
            write = kUnwrittenValue;
    }
    return write >= 0 && write % kSlots == slot ? write : kUnwrittenValue;
}

// What every slot holds once exactly the first `writes` writes are done.
std::vector<int> StateAfter(int writes) {
    std::vector<int> state(kSlots, kEmptySlot);
    for (int slot = 0; slot < kSlots && slot < writes; ++slot)
        state[slot] = slot + (writes - 1 - slot) / kSlots * kSlots;
    return state;
}

// Writes until killed, reporting one byte on `report` after each write returns.
[[noreturn]] void RunWriter(const fs::path& data, int report) {
    Log quiet;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(data, quiet);
    const char done = 1;
    for (int write = 0; write < kMaxWrites; ++write) {
        PerformWrite(*store, write);
        if (::write(report, &done, 1) != 1)
            _exit(3);
    }
    _exit(2);
}

// Kills and reaps the child if the test leaves before it has done so.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() {
        if (pid_ > 0)
            KillAndWait();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The wait status.
    int KillAndWait() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_;
};

int CountReports(int report) {
    int count = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(report, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno != EINTR)
            break;
        count += got > 0 ? static_cast<int>(got) : 0;
    }
    return count;
}

TEST(SettingsCrash, AWriterKilledAtRandomLeavesEveryReturnedWriteAndNoTornValue) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(fmt::format("trial {}", trial));
        TemporaryFolder directory;
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(report[0]);
            RunWriter(directory.path(), report[1]);
        }
        ChildProcess writer(pid);
        close(report[1]);

        pollfd firstWrite{report[0], POLLIN, 0};
        ASSERT_EQ(poll(&firstWrite, 1, 30000), 1) << "the writer never wrote";
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 400)(random)));
        const int status = writer.KillAndWait();
        const int returnedWrites = CountReports(report[0]);
        close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before the kill";
        SCOPED_TRACE(fmt::format("{} writes returned", returnedWrites));

        Log log;
        auto capture = std::make_shared<CaptureSink>();
        log.AddSink(capture);
        std::unique_ptr<SettingsStore> store = SettingsStore::Open(directory.path(), log);
        std::vector<int> state(kSlots);
        for (int slot = 0; slot < kSlots; ++slot)
            state[slot] = WriteHeldBy(*store, slot);

        // The write in flight at the kill may or may not have landed; nothing else may differ.
        EXPECT_THAT(state, testing::AnyOf(testing::Eq(StateAfter(returnedWrites)),
                                          testing::Eq(StateAfter(returnedWrites + 1))));
        EXPECT_FALSE(capture->Contains(LogLevel::Error, ""));
    }
}

} // namespace
