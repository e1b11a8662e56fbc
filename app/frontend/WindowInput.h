// WindowInput: the primary pointer as the mouse or the first finger moves it, in the window or on the
// page. The front end feeds it events as they arrive; the runtime samples it once a frame, so a press
// and release between two frames still reach the game as a tap.
#pragma once

#include "engine/core/Input.h"

namespace Velmora::App {

class WindowInput : public Engine::InputSource {
public:
    // Positions are in pixels of the game's screen, from its bottom-left corner.
    void Press(Engine::Vector2 position);
    void MoveTo(Engine::Vector2 position);
    void Release();

    bool held() const { return held_; }
    Engine::Vector2 position() const { return position_; }

    Engine::PointerSample Sample(const Engine::Time& time) override;

private:
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    Engine::Vector2 position_{0.0f};
};

} // namespace Velmora::App
