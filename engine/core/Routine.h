// Routines: C++20 coroutines that a component starts and that wait for scaled seconds, unscaled
// seconds or the next frame. A routine's first step runs at once, inside the call that creates it;
// the runtime resumes it in the routine phase of a later frame (see Runtime.h).
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

struct WaitSeconds {
    float seconds;
};
struct WaitUnscaledSeconds {
    float seconds;
};
struct NextFrame {};

enum class WaitKind { None, NextFrame, Scaled, Unscaled };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds wait) { return Wait(WaitKind::Scaled, wait.seconds); }
        std::suspend_always await_transform(WaitUnscaledSeconds wait) {
            return Wait(WaitKind::Unscaled, wait.seconds);
        }
        std::suspend_always await_transform(NextFrame) { return Wait(WaitKind::NextFrame, 0.0f); }

    private:
        std::suspend_always Wait(WaitKind kind, float seconds) {
            waitKind = kind;
            waitSeconds = seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine over; the caller destroys it.
    Handle Take() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Release() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

} // namespace Engine
