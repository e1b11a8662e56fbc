// WindowInput: pointer events folded into one sample a frame.
#include "app/frontend/WindowInput.h"

namespace Velmora::App {

void WindowInput::Press(Engine::Vector2 position) {
    position_ = position;
    // A press while the pointer is already held moves it but raises no second pressed flag.
    if (held_)
        return;
    held_ = true;
    pressed_ = true;
}

void WindowInput::MoveTo(Engine::Vector2 position) {
    position_ = position;
}

void WindowInput::Release() {
    if (!held_)
        return;
    held_ = false;
    released_ = true;
}

Engine::PointerSample WindowInput::Sample(const Engine::Time&) {
    const Engine::PointerSample sample{
        .held = held_, .pressed = pressed_, .released = released_, .position = position_};
    // The edge flags are cleared once copied, so a press shows in a single sample, while held_ and
    // position_ carry over.
    pressed_ = false;
    released_ = false;
    return sample;
}

} // namespace Velmora::App
