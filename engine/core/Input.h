// Input: the primary pointer as the game sees it in the current frame, sampled once at the start of
// each frame from one source (a scripted timeline, the autopilot, a test, or the window).
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace Engine {

class Time;

struct PointerSample {
    bool held = false;
    // The pointer went down / up since the previous sample (both may be true for a quick tap).
    bool pressed = false;
    bool released = false;
    // Pixels from the bottom-left corner of the screen.
    Vector2 position{0.0f};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, before any hook of that frame.
    virtual PointerSample Sample(const Time& time) = 0;
};

class Input {
public:
    bool pointerPressed() const { return sample_.pressed; }
    bool pointerHeld() const { return sample_.held; }
    bool pointerReleased() const { return sample_.released; }
    Vector2 pointerPosition() const { return sample_.position; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // Without a source the pointer stays up.
    void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* source() const { return source_.get(); }

private:
    friend class Runtime;
    void Sample(const Time& time);

    std::shared_ptr<InputSource> source_;
    PointerSample sample_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
};

// A source that a test or driver moves by hand between frames.
class ManualInput : public InputSource {
public:
    void Press(Vector2 position);
    void MoveTo(Vector2 position);
    void Release();
    PointerSample Sample(const Time& time) override;

private:
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    Vector2 position_{0.0f};
};

} // namespace Engine
