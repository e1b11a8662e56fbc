// Handles to tweens and sequences of the tween engine. A handle is an index and a generation into the
// engine's pool, so it can be kept after its tween has ended: every call on a stale or empty handle
// is safe and does nothing. Setters chain; call them right after making the tween, before its first
// update, since its start reads them.
#pragma once

#include "engine/core/InlineCallback.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class TweenEngine;
struct TweenSlot;

// Keep captures small (a few pointers, or a pointer and a delegate): those stay inside the callback,
// so pooled tweens start and end without touching the heap.
using TweenCallback = InlineCallback;
using FloatSetter = std::function<void(float)>;

enum class UpdateMode : std::uint8_t {
    Frame,    // once per frame, with the scaled delta
    Unscaled, // once per frame, with the real delta: goes on while the time scale is 0
    Physics,  // once per physics step, by the step length
    // Once per physics step, by the real seconds the step stands for (its length over the time
    // scale): in step with the bodies, yet as long in real time at any time scale above 0. Like every
    // physics-step tween it waits while the time scale is 0, since no steps run then.
    PhysicsUnscaled,
};

enum class RotateMode : std::uint8_t {
    Fast,     // each Euler component turns the shorter way round, at most 180 degrees
    Shortest, // spherical interpolation between the start and end rotations
};

// Restart is the only loop type: each loop plays again from the start value read at the first start.
enum class LoopType : std::uint8_t { Restart };

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

template <typename Self>
class TweenControls {
public:
    // Seconds (of the tween's update mode) between its first update and its start.
    Self& SetDelay(float seconds);
    // Plays `count` times in all (-1: endlessly). Each loop restarts from the start value.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    Self& SetUpdate(UpdateMode mode);
    // Runs once, when the delay is over and the start value has been read.
    Self& OnStart(TweenCallback callback);
    // Runs in the update in which the end value is set (for an item of a looping sequence: in each
    // of its loops). Not run when the tween is killed without completing.
    Self& OnComplete(TweenCallback callback);

    // Until the tween has been completed or killed (an item of a sequence: until its sequence ends).
    bool IsActive() const;
    // Past its delay and not yet at its end.
    bool IsPlaying() const;
    // Seconds played in the current loop, delay excluded; 0 for a stale handle.
    float Elapsed() const;

    // Ends the tween; with `complete`, as Complete() does. Safe from inside any tween callback.
    void Kill(bool complete = false);
    // Jumps to the end now: starts it if it has not started, sets its end value (a sequence plays
    // its remaining items to their ends, callbacks included), then runs OnComplete.
    void Complete();

    TweenId id() const { return id_; }

protected:
    TweenControls() = default;
    TweenControls(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}

    Self& self() { return static_cast<Self&>(*this); }
    // The live slot this handle names, or nullptr.
    TweenSlot* Slot() const;

    TweenEngine* engine_ = nullptr;
    TweenId id_;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Reads the duration given when the tween was made as a speed instead (units, or degrees, per
    // second); the duration becomes distance / speed when the tween starts. Punches ignore it.
    Tween& SetSpeedBased(bool speedBased = true);

private:
    friend class TweenEngine;
    friend class Sequence;
    Tween(TweenEngine* engine, TweenId id) : TweenControls(engine, id) {}
};

// Items play one after another; time left over when one ends goes on into the next, so a chain keeps
// its total time exactly. Items are appended before the sequence's first update; an appended tween
// is played by the sequence (its update mode is the sequence's) and no longer on its own.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // `tween` must not have started yet; a sequence may be appended to another.
    Sequence& Append(const Tween& tween);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& AppendInterval(float seconds);

    // The same sequence as a plain handle, to keep beside other tweens.
    operator Tween() const { return Tween(engine_, id_); }

private:
    friend class TweenEngine;
    Sequence(TweenEngine* engine, TweenId id) : TweenControls(engine, id) {}
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

} // namespace Engine
