// WindowPlacement: where the window goes on the display. The game is a 9:16 portrait screen, so the
// window takes that shape, as large as the display's usable area allows (the area that the desktop's
// panels leave) with its frame included, and no larger than asked; it is centred in that area, so
// that the whole of it, title bar included, is on screen.
#pragma once

namespace Velmora::App {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window frame's thickness on each side, in pixels.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

class WindowPlacement {
public:
    // The window's client area in desktop pixels. `wantedWidth` x `wantedHeight` is the size asked
    // for, 0 x 0 for as large as fits; either way the result keeps the screen's shape.
    static WindowRect Place(const WindowRect& usable, const WindowBorders& borders, int wantedWidth = 0,
                            int wantedHeight = 0);
};

} // namespace Velmora::App
