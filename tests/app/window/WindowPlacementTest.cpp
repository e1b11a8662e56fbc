// Where the window goes: the game's 9:16 shape, as large as the display's usable area takes with the
// window's frame, no larger than asked, and wholly inside that area.
#include "app/window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using Velmora::App::WindowBorders;
using Velmora::App::WindowPlacement;
using Velmora::App::WindowRect;

TEST(WindowPlacement, FitsThePortraitScreenInsideTheUsableAreaWithItsFrame) {
    struct Case {
        const char* display;
        WindowRect usable;
        WindowBorders borders;
        int wantedWidth, wantedHeight;
        int width, height;
    };
    const Case cases[] = {
        // A 1920 x 1080 screen with a 40-pixel panel and a 30-pixel title bar: the whole height left.
        {"1080p, panel, title bar", {0, 40, 1920, 1040}, {30, 1, 1, 1}, 0, 0, 568, 1009},
        // Asked for more than fits: shrunk, still 9:16.
        {"1080p, asked 720 x 1280", {0, 0, 1920, 1080}, {30, 0, 0, 0}, 720, 1280, 591, 1050},
        // Asked for what fits: exactly that.
        {"1440p, asked 720 x 1280", {0, 0, 2560, 1440}, {30, 0, 0, 0}, 720, 1280, 720, 1280},
        // As large as fits is never larger than the game's own screen.
        {"4k", {0, 0, 3840, 2160}, {}, 0, 0, 1080, 1920},
        // A narrow area limits the width rather than the height.
        {"portrait phone-like", {100, 0, 400, 2000}, {}, 0, 0, 400, 711},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const WindowRect window = WindowPlacement::Place(c.usable, c.borders, c.wantedWidth, c.wantedHeight);
        EXPECT_EQ(window.width, c.width);
        EXPECT_EQ(window.height, c.height);
        EXPECT_GE(window.x - c.borders.left, c.usable.x);
        EXPECT_GE(window.y - c.borders.top, c.usable.y);
        EXPECT_LE(window.x + window.width + c.borders.right, c.usable.x + c.usable.width);
        EXPECT_LE(window.y + window.height + c.borders.bottom, c.usable.y + c.usable.height);
    }
}

} // namespace
