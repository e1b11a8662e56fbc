// The built `velmora` program itself: a short headless play on the content it finds by itself, and
// the usage errors its command line refuses.
#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace {

using namespace AppTest;
using ::testing::HasSubstr;

// The program sits in the same build tree as the test program, in app/ beside tests/.
std::filesystem::path Program() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "velmora";
}

// Runs the program with `arguments`; its exit status and standard output (standard error is kept
// apart, in `errors`).
RunOutput RunProgram(const std::string& arguments, const TemporaryDirectory& directory) {
    const std::filesystem::path errors = directory.path() / "stderr.txt";
    const std::string command = Program().string() + " " + arguments + " 2>" + errors.string();
    RunOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errors);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
}

TEST(Program, PlaysOneShippedLevelHeadless) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << "build the velmora target: " << Program();
    TemporaryDirectory directory;
    const RunOutput run = RunProgram(
        "play --headless --levels 1 --data-dir " + (directory.path() / "data").string(), directory);
    EXPECT_EQ(run.status, Velmora::App::Complete) << run.err;
    EXPECT_THAT(run.out, HasSubstr("level 1 (Level1) starts\n"));
    EXPECT_THAT(run.out, HasSubstr("level 1 (Level1) ends after"));
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "data" / "analytics.jsonl"));
}

TEST(Program, UsageErrorsEndWithStatus2) {
    TemporaryDirectory directory;
    for (const char* arguments :
         {"", "fly", "play --bogus", "play --levels 0", "play --skill 1.5", "play --seed x"}) {
        SCOPED_TRACE(arguments);
        const RunOutput run = RunProgram(arguments, directory);
        EXPECT_EQ(run.status, Velmora::App::UsageError);
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace
