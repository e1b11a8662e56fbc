// The built `velmora` program itself: a short headless play on the content it finds by itself, the
// usage errors its command line refuses, the program installed under a prefix, and the program
// without the modules it loads for a window and for a map.
#include "app/ExitStatus.h"
#include "app/MapCommand.h"
#include "support/EnvironmentVariable.h"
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
    if (Velmora::App::MapCommand::DrawingBuilt()) {
        const RunOutput map = RunProgram("map --out " + (directory.path() / "map.svg").string(), directory,
                                         prefix / "bin" / "velmora");
        EXPECT_EQ(map.status, Velmora::App::Complete) << map.err;
    }
}

// A copy of the program's file alone, without the modules it finds relative to its own file: a
// headless run needs none of them, and a command that needs one says which it could not load, from
// where, and fails.
TEST(Program, WithoutItsModulesItPlaysHeadlessAndSaysWhatCouldNotBeLoaded) {
    TemporaryFolder directory;
    const std::filesystem::path alone = directory.path() / "bin" / "velmora";
    std::filesystem::create_directories(alone.parent_path());
    // A link where the folder shares the build's file system, for the sanitized program's size.
    std::error_code notLinked;
    std::filesystem::create_hard_link(Program(), alone, notLinked);
    if (notLinked)
        std::filesystem::copy_file(Program(), alone);
    const std::string content = " --content " + FixtureContent().string();
    const std::string data = " --data-dir " + (directory.path() / "data").string();

    const RunOutput headless = RunProgram("play --headless --levels 1" + content + data, directory, alone);
    EXPECT_EQ(headless.status, Velmora::App::Complete) << headless.err;
    EXPECT_THAT(headless.out, HasSubstr("level 1 (Short1) ends after"));

    struct Case {
        std::string arguments;
        std::string what;
        std::string module;
    };
    std::vector<Case> cases;
    if (Velmora::App::MapCommand::DrawingBuilt())
        cases.push_back({"map --out " + (directory.path() / "map.png").string() + content,
                         "the map's drawing", "velmora-map.so"});
#ifdef VELMORA_HAS_WINDOW
    // A video driver named, so that a window is tried: its module is missing before anything opens one.
    const TestSupport::EnvironmentVariable driver("SDL_VIDEODRIVER", "dummy");
    cases.push_back({"play --window" + content + data, "the window front end", "velmora-window.so"});
#endif
    const std::filesystem::path modules = directory.path() / "lib" / "velmora";
    for (const Case& command : cases) {
        SCOPED_TRACE(command.arguments);
        const RunOutput run = RunProgram(command.arguments, directory, alone);
        EXPECT_EQ(run.status, Velmora::App::RunFailed);
        EXPECT_THAT(run.err,
                    HasSubstr("cannot load " + command.what + ": " + (modules / command.module).string() +
                              ": cannot open shared object file"));
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
