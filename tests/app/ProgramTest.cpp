// The built `velmora` program itself: a short headless play on the content it finds by itself, the
// usage errors its command line refuses, and the program installed under a prefix.
#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"

#include <gmock/gmock.h>

namespace {

using namespace AppTest;
using ::testing::HasSubstr;

TEST(Program, PlaysOneShippedLevelHeadless) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << "build the velmora target: " << Program();
    TemporaryFolder directory;
    const RunOutput run = RunProgram(
        "play --headless --levels 1 --data-dir " + (directory.path() / "data").string(), directory);
    EXPECT_EQ(run.status, Velmora::App::Complete) << run.err;
    EXPECT_THAT(run.out, HasSubstr("level 1 (Level1) starts\n"));
    EXPECT_THAT(run.out, HasSubstr("level 1 (Level1) ends after"));
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "data" / "analytics.jsonl"));
}

TEST(Program, UsageErrorsEndWithStatus2) {
    TemporaryFolder directory;
    for (const char* arguments :
         {"", "fly", "plya", "play --bogus", "play --levels 0", "play --skill 1.5", "play --skill nan",
          "play --seed x", "play --seed -1", "play --headless --screenshot shot.png"}) {
        SCOPED_TRACE(arguments);
        const RunOutput run = RunProgram(arguments, directory);
        EXPECT_EQ(run.status, Velmora::App::UsageError);
        EXPECT_FALSE(run.err.empty());
    }
}

// What `cmake --install` puts under a prefix runs from there, on the content installed beside it.
TEST(Program, InstalledUnderAPrefixItFindsItsContentBesideIt) {
    TemporaryFolder directory;
    const std::filesystem::path build = Program().parent_path().parent_path();
    const std::filesystem::path prefix = directory.path() / "prefix";
    const std::string install = "cmake --install " + build.string() + " --prefix " + prefix.string() + " >" +
                                (directory.path() / "install.txt").string();
    ASSERT_EQ(std::system(install.c_str()), 0);
    const RunOutput run = RunProgram("check", directory, prefix / "bin" / "velmora");
    EXPECT_EQ(run.status, Velmora::App::Complete) << run.err;
    EXPECT_EQ(run.out, (prefix / "share/velmora/content").string() + ": no errors\n");
}

} // namespace
