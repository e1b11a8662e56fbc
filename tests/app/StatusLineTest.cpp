// The status line: its progress bar follows the runner's progress but stays inside the bar, and the
// line is cut to the terminal's width and redrawn in place, so that it never wraps onto a new line.
#include "app/StatusLine.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

Velmora::App::RunStatus Status(float progress, const char* chaser) {
    Velmora::App::RunStatus status;
    status.level = 2;
    status.time = 12.5;
    status.speed = 40.0f;
    status.progress = progress;
    status.chaser = chaser;
    return status;
}

TEST(StatusLine, ProgressBarIsClampedToTheTrack) {
    struct Case {
        float progress;
        const char* shown;
    };
    // 61 characters of text leave a bar of 6 cells on a terminal 71 wide.
    for (const Case& c : {Case{-0.4f, "  0%  chaser close         [------]"},
                          Case{0.5f, " 50%  chaser close         [###---]"},
                          Case{1.3f, "100%  chaser close         [######]"}})
        EXPECT_EQ(Velmora::App::StatusLine::Format(Status(c.progress, "close"), 71),
                  std::string("level 2   12.50 s  40.0 u/s High   ") + c.shown);
}

TEST(StatusLine, IsCutToANarrowTerminalAndTheBarTakesWhatRoomIsLeft) {
    struct Case {
        int columns;
        std::size_t bar;
    };
    for (const Case& c : {Case{20, 0}, Case{40, 0}, Case{80, 15}, Case{200, 24}}) {
        SCOPED_TRACE(c.columns);
        const std::string line = Velmora::App::StatusLine::Format(Status(0.5f, "to the finish"), c.columns);
        EXPECT_LT(line.size(), static_cast<std::size_t>(c.columns));
        EXPECT_EQ(line.rfind("level 2 ", 0), 0u);
        const std::size_t open = line.find('[');
        EXPECT_EQ(open == std::string::npos ? 0 : line.size() - open - 2, c.bar);
    }
}

TEST(StatusLine, RedrawsInPlaceEverySixthFrameWithinTheWidth) {
    std::ostringstream out;
    Velmora::App::StatusLine line(out, 30);
    for (int frame = 0; frame < 13; ++frame)
        line.Update(Status(0.1f * static_cast<float>(frame % 10), "very close"));
    line.Clear();
    const std::string shown = out.str();
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    // Three redraws and the blanking, each from the line's start.
    std::size_t redraws = 0;
    for (std::size_t at = shown.find("\r\x1b[K"); at != std::string::npos;
         at = shown.find("\r\x1b[K", at + 1)) {
        const std::size_t next = shown.find('\r', at + 1);
        EXPECT_LT((next == std::string::npos ? shown.size() : next) - at - 4, 30u);
        ++redraws;
    }
    EXPECT_EQ(redraws, 4u);
}

} // namespace
