// ScreenViewport: where the game's portrait screen sits in a window or a browser's canvas (here both
// "the window"). The game is laid out for a 1080 x 1920 screen; a window of another shape shows it
// whole, centred, with bars at the sides or at the top and bottom, so the pointer and the canvas
// always map one to one.
#pragma once

#include "engine/core/Math.h"

namespace Velmora::App {

class ScreenViewport {
public:
    static constexpr float ScreenWidth = 1080.0f;
    static constexpr float ScreenHeight = 1920.0f;

    // The viewport in a window of `width` x `height` pixels.
    static ScreenViewport Fit(int width, int height);

    // Window pixels from the top-left corner, as the window system gives them.
    Engine::Vector2 ToScreen(Engine::Vector2 windowPixel) const;
    // Screen (and canvas) pixels from the bottom-left corner, as the game measures them.
    Engine::Vector2 ToWindow(Engine::Vector2 screenPixel) const;
    bool Contains(Engine::Vector2 windowPixel) const;

    // Window pixels per screen pixel.
    float scale() const { return scale_; }
    // The viewport's top-left corner and size in window pixels.
    Engine::Vector2 origin() const { return origin_; }
    Engine::Vector2 size() const { return Engine::Vector2(ScreenWidth, ScreenHeight) * scale_; }
    float aspect() const { return ScreenWidth / ScreenHeight; }

private:
    Engine::Vector2 origin_{0.0f};
    float scale_ = 1.0f;
};

} // namespace Velmora::App
