/*
 * Gives the game one pointer sample per call, from the current source or a default one with the
 * pointer up.
 */
#include "engine/core/Input.h"

namespace Engine {

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::Sample(const Time& time) {
    sample_ = source_ ? source_->Sample(time) : PointerSample{};
}

void ManualInput::Press(Vector2 position) {
    held_ = true;
    pressed_ = true;
    position_ = position;
}

void ManualInput::MoveTo(Vector2 position) {
    position_ = position;
}

void ManualInput::Release() {
    held_ = false;
    released_ = true;
}

PointerSample ManualInput::Sample(const Time&) {
    PointerSample sample{held_, pressed_, released_, position_};
    // Presses and releases are reported once: a tap between samples yields both flags with held
    // false.
    pressed_ = false;
    released_ = false;
    return sample;
}

} // namespace Engine
