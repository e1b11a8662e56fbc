// The pooled state of one tween or sequence. Internal to the tween engine: handles reach it only
// through the engine, which checks their generation first. A slot starts on a cache line, and what an
// update of a running tween reads fills the first two: its state and clock, then its target, values
// and place in its items.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

enum class TweenKind : std::uint8_t {
    Move,
    MoveAxis,
    Rotate,
    Scale,
    PunchScale,
    PunchRotation,
    Jump,
    LookAt,
    Float,
    Sequence,
};

struct SequenceItem {
    enum class Kind : std::uint8_t { Tween, Callback, Interval };

    Kind kind = Kind::Interval;
    TweenId child;
    float seconds = 0.0f;
    TweenCallback callback;
};

inline constexpr std::uint32_t NoOwner = std::numeric_limits<std::uint32_t>::max();

struct alignas(64) TweenSlot {
    std::uint32_t generation = 1;
    bool live = false;
    // Delay over, start value read and OnStart run.
    bool started = false;
    // At its end: a sequence's item waiting for the next loop, or a tween whose end is being set.
    bool finished = false;
    bool speedBased = false;
    // A destroyed target kills the tween; tweens made without one have nothing to lose.
    bool targeted = false;
    bool local = false;
    TweenKind kind = TweenKind::Move;
    UpdateMode mode = UpdateMode::Frame;
    Ease ease = Ease::OutQuad;
    RotateMode rotateMode = RotateMode::Fast;
    std::uint8_t axis = 0;
    // The sequence that plays this tween, or NoOwner.
    std::uint32_t owner = NoOwner;
    int loops = 1;
    int completedLoops = 0;
    double delay = 0.0;
    double delayElapsed = 0.0;
    // Until a speed-based tween starts, its speed.
    double duration = 0.0;
    double elapsed = 0.0;

    Ref<Object> target;
    Vector3 from{0.0f};
    // The end value; the punch vector of a punch; the point of a look-at.
    Vector3 to{0.0f};
    std::uint32_t currentItem = 0;
    double itemElapsed = 0.0;

    std::vector<SequenceItem> items;
    Quaternion fromRotation = Math::Identity();
    Quaternion toRotation = Math::Identity();
    // Jump: power and number of jumps; punch: elasticity and vibrato.
    float amount = 0.0f;
    int count = 0;
    FloatSetter setter;
    TweenCallback onStart;
    TweenCallback onComplete;
    // Creation order, for kills that complete several tweens at once.
    std::uint64_t serial = 0;
};

} // namespace Engine
