// The velmora program in a window, run as a person runs it on this (virtual) display: the README's
// pictures are what scripts/screenshot.sh makes of the shipped game with this build, and the play
// options that a window can honour apply there.
#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/window/PngFile.h"

#include <algorithm>
#include <cstdlib>
#include <gmock/gmock.h>

namespace {

using namespace AppTest;

// Pixels whose colour differs by more than `threshold` in any channel.
int DifferingPixels(const WindowTest::PngPixels& a, const WindowTest::PngPixels& b, int threshold) {
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        int most = 0;
        for (std::size_t channel = 0; channel < 3; ++channel)
            most = std::max(most, std::abs(a.pixels[i + channel] - b.pixels[i + channel]));
        differing += most > threshold ? 1 : 0;
    }
    return differing;
}

// Software OpenGL draws the same picture from the same frames up to rounding, whatever the build;
// a changed level, a changed look or a changed number on the HUD is far more than this.
constexpr int ColourThreshold = 48;
constexpr int MostDifferingPixels = 100;

TEST(ProgramInWindow, TheReadmePicturesAreWhatTheirScriptMakesNow) {
    TemporaryFolder directory;
    const std::string command = "VELMORA=" + Program().string() + " bash " +
                                (SourceDirectory() / "scripts/screenshot.sh").string() + " " +
                                directory.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* picture : {"screenshot.png", "hit.png", "podium.png", "win.png"}) {
        SCOPED_TRACE(picture);
        const WindowTest::PngPixels now = WindowTest::ReadPng(directory.path() / picture);
        const WindowTest::PngPixels committed = WindowTest::ReadPng(SourceDirectory() / "docs" / picture);
        ASSERT_EQ(now.width, committed.width);
        ASSERT_EQ(now.height, committed.height);
        EXPECT_LE(DifferingPixels(now, committed, ColourThreshold), MostDifferingPixels)
            << "the game draws the README's pictures differently now: remake them with bash "
               "scripts/screenshot.sh and look at them before committing them";
    }
}

// A script steers (it never touches the screen, so the chaser catches her), the driver answers the
// lose screen, the run stops after one level, the events come as JSON on standard output and the
// picture is written as the window closes.
TEST(ProgramInWindow, ScriptLevelsJsonAndScreenshotApplyInAWindow) {
    TemporaryFolder directory;
    const std::filesystem::path closed = directory.path() / "closed.png";
    const RunOutput run = RunProgram("play --window --input " + NoInput(directory).string() +
                                         " --levels 1 --json --screenshot " + closed.string() +
                                         " --data-dir " + (directory.path() / "data").string(),
                                     directory);
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    const std::vector<json> ends = run.Events("level_end");
    ASSERT_EQ(ends.size(), 1u) << run.out;
    EXPECT_EQ(ends[0]["rank"], -1);
    EXPECT_EQ(ends[0]["answer"], "retry");
    EXPECT_EQ(run.Events("catch").size(), 1u);

    const WindowTest::PngPixels picture = WindowTest::ReadPng(closed);
    // Sized from the display, in the game's shape.
    ASSERT_GT(picture.height, 0);
    EXPECT_NEAR(picture.width * 16.0 / picture.height, 9.0, 0.05);
}

} // namespace
