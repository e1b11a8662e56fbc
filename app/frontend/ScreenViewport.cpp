// ScreenViewport: fitting the portrait screen into the window and mapping points both ways.
#include "app/frontend/ScreenViewport.h"

#include <algorithm>

namespace Velmora::App {

ScreenViewport ScreenViewport::Fit(int width, int height) {
    ScreenViewport viewport;
    // A window reported with no size counts as one pixel, so scale_ stays above zero and ToScreen
    // can divide by it.
    const Engine::Vector2 window(std::max(width, 1), std::max(height, 1));
    // The smaller ratio keeps the whole screen visible: 1920 x 1080 gives min(1.78, 0.5625) =
    // 0.5625, a 607.5 x 1080 viewport starting at x = 656.25.
    viewport.scale_ = std::min(window.x / ScreenWidth, window.y / ScreenHeight);
    viewport.origin_ = (window - viewport.size()) * 0.5f;
    return viewport;
}

Engine::Vector2 ScreenViewport::ToScreen(Engine::Vector2 windowPixel) const {
    const Engine::Vector2 fromTopLeft = (windowPixel - origin_) / scale_;
    // Window y grows downwards and screen y upwards; ToWindow makes the same flip.
    return {fromTopLeft.x, ScreenHeight - fromTopLeft.y};
}

Engine::Vector2 ScreenViewport::ToWindow(Engine::Vector2 screenPixel) const {
    return origin_ + Engine::Vector2(screenPixel.x, ScreenHeight - screenPixel.y) * scale_;
}

bool ScreenViewport::Contains(Engine::Vector2 windowPixel) const {
    const Engine::Vector2 local = windowPixel - origin_;
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size().x && local.y <= size().y;
}

} // namespace Velmora::App
