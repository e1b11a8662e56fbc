// The status line's progress bar follows the runner's progress but stays inside the bar, whatever
// the runner reports before the start and past the finish.
#include "app/StatusLine.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLine, ProgressBarIsClampedToTheTrack) {
    struct Case {
        float progress;
        const char* bar;
    };
    for (const Case& c : {Case{-0.4f, "[----]   0%"}, Case{0.5f, "[##--]  50%"}, Case{1.3f, "[####] 100%"}}) {
        Velmora::App::RunStatus status;
        status.level = 2;
        status.time = 12.5;
        status.speed = 40.0f;
        status.progress = c.progress;
        status.chaser = "close";
        EXPECT_EQ(Velmora::App::StatusLine::Format(status, 4),
                  std::string("level 2   12.50 s  40.0 u/s High   ") + c.bar + "  chaser close");
    }
}

} // namespace
