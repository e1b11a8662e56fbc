/*
 * Derives the window's height first, as the smallest of what the room inside the frame, the size
 * asked for and the game's screen permit, then takes the width from it and centres window and
 * frame together.
 */
#include "app/window/WindowPlacement.h"

#include "app/frontend/ScreenViewport.h"

#include <algorithm>
#include <cmath>

namespace Velmora::App {

namespace {

// Never smaller than this, however small the display claims to be.
constexpr int SmallestHeight = 160;

int WidthFor(int height) {
    return static_cast<int>(
        std::lround(static_cast<float>(height) * ScreenViewport::ScreenWidth / ScreenViewport::ScreenHeight));
}

} // namespace

WindowRect WindowPlacement::Place(const WindowRect& usable, const WindowBorders& borders, int wantedWidth,
                                  int wantedHeight) {
    const int roomWidth = usable.width - borders.left - borders.right;
    const int roomHeight = usable.height - borders.top - borders.bottom;
    // The tallest 9:16 client area that the room takes, then no taller than asked.
    int height = std::min(
        roomHeight, static_cast<int>(std::floor(static_cast<float>(roomWidth) * ScreenViewport::ScreenHeight /
                                                ScreenViewport::ScreenWidth)));
    // A request counts only when both sizes are positive. The wanted width limits the height too:
    // 400 x 1000 gives 711, hence a width of 400.
    if (wantedWidth > 0 && wantedHeight > 0)
        height = std::min(
            {height, wantedHeight,
             static_cast<int>(std::floor(static_cast<float>(wantedWidth) * ScreenViewport::ScreenHeight /
                                         ScreenViewport::ScreenWidth))});
    else
        height = std::min(height, static_cast<int>(ScreenViewport::ScreenHeight));
    height = std::max(height, SmallestHeight);
    WindowRect window;
    window.height = height;
    // At the smallest height, 160, the width would be 90; a narrower room cuts it further, giving
    // up the 9:16 shape.
    window.width = std::min(WidthFor(height), std::max(roomWidth, 1));
    const int frameWidth = window.width + borders.left + borders.right;
    const int frameHeight = window.height + borders.top + borders.bottom;
    window.x = usable.x + (usable.width - frameWidth) / 2 + borders.left;
    // A frame taller than the usable area starts at its top edge, keeping the title bar visible.
    window.y = usable.y + std::max(0, (usable.height - frameHeight) / 2) + borders.top;
    return window;
}

} // namespace Velmora::App
