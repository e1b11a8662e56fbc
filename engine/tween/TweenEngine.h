// TweenEngine: the engine's one tween engine, a service of the runtime in the tween phase. It makes
// pooled tweens of transforms and values, sequences and delayed calls, and advances them in the order
// they were made: physics-step tweens in each physics step by its length (or, unscaled, by the real
// time it stands for), frame tweens in each frame by the scaled delta and unscaled ones by the real
// delta. A tween made during an update or inside a tween callback first advances in the next update.
// A tween's start value is read when it starts, after its delay; in the update in which its time
// reaches its duration it is set exactly to its end value and completes. A tween whose target is
// destroyed is killed without completing.
//
// Every factory and kill may be called from inside tween callbacks, on any tween, itself included.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;
class Object;
class Runtime;
class Time;
class Transform;

class TweenEngine : public EngineSystem {
public:
    // `time` is the runtime's, read for the time scale; it must outlive the engine.
    explicit TweenEngine(const Time& time) : time_(time) {}

    // Adds the tween engine to `runtime` (once) and returns it.
    static TweenEngine& Install(Runtime& runtime);
    // The tween engine installed in `runtime`.
    static TweenEngine& Of(Runtime& runtime);

    // Transform tweens; durations in seconds of the tween's update mode.
    Tween Move(Transform& target, const Vector3& to, float duration);
    Tween LocalMove(Transform& target, const Vector3& to, float duration);
    // One world axis only: the others stay free for whatever else moves the target.
    Tween MoveX(Transform& target, float to, float duration);
    Tween MoveY(Transform& target, float to, float duration);
    Tween MoveZ(Transform& target, float to, float duration);
    Tween LocalMoveX(Transform& target, float to, float duration);
    // To Euler degrees (world or local).
    Tween Rotate(Transform& target, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& target, const Vector3& euler, float duration,
                      RotateMode mode = RotateMode::Fast);
    // Of the local scale.
    Tween Scale(Transform& target, const Vector3& to, float duration);
    Tween Scale(Transform& target, float to, float duration);
    // Shakes the local scale by up to `punch` and back to where it began: `vibrato` swings that
    // shrink to nothing; with elasticity 0 it never passes the start value, with 1 it swings as far
    // to the other side.
    Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // As PunchScale, for the local rotation by Euler degrees about the target's own axes.
    Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
    // To world point `end`, eased across, with `jumps` arcs each rising `power` above the line.
    Tween Jump(Transform& target, const Vector3& end, float power, int jumps, float duration);
    // Turns the world rotation until forward points at `point` (seen from the start position).
    Tween LookAt(Transform& target, const Vector3& point, float duration);
    // Calls `setter` with each value from `from` to `to`. With a `target`, the tween is killed when
    // that object is destroyed and KillTarget reaches it.
    Tween Float(float from, float to, float duration, FloatSetter setter, Object* target = nullptr);
    // Calls `callback` once `delay` seconds have passed, of scaled time or, with `ignoreTimeScale`,
    // of real time.
    Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false);
    Sequence NewSequence();

    // Ends every tween of `target` (a transform, or an object given to Float); with `complete`, each
    // jumps to its end and completes, in the order the tweens were made.
    void KillTarget(const Object& target, bool complete = false);
    // Every tween of the object's transform, and those registered with the object itself.
    void KillTarget(const GameObject& target, bool complete = false);
    // Ends every tween there is now; tweens that completion callbacks make survive it.
    void KillAll(bool complete = false);
    // Tweens, sequences and delayed calls not yet ended (items of sequences included).
    std::size_t ActiveCount() const { return liveCount_; }

    void PhysicsStep(float stepSeconds) override;
    void Frame(float scaledDelta, float unscaledDelta) override;

private:
    template <typename>
    friend class TweenControls;
    friend class Tween;
    friend class Sequence;

    // For handles: the live slot of `id`, or nullptr.
    TweenSlot* Find(TweenId id) { return pool_.Find(id); }
    void Kill(TweenId id, bool complete);
    // Every change of a live slot's mode goes through here, to keep physicsStepTweens_ true.
    void SetUpdate(TweenSlot& slot, UpdateMode mode);
    void AppendItem(TweenId sequence, SequenceItem item);

    std::uint32_t NewSlot(TweenKind kind, Object* target, float duration);
    Tween NewTween(TweenKind kind, Transform& target, const Vector3& to, float duration, bool local = false);
    Tween MoveAlong(Transform& target, int axis, float to, float duration, bool local);
    Tween NewRotation(Transform& target, const Vector3& euler, float duration, RotateMode mode, bool local);
    Tween NewPunch(TweenKind kind, Transform& target, const Vector3& punch, float duration, int vibrato,
                   float elasticity);
    TweenId IdOf(std::uint32_t index) { return {index, pool_[index].generation}; }
    // The tween has ended, or is setting its end value.
    bool IsOver(TweenId id) const;
    // Kills a tween whose target has been destroyed; true if it did.
    bool KillIfTargetLost(std::uint32_t index);

    static bool InPhysicsStep(UpdateMode mode) {
        return mode == UpdateMode::Physics || mode == UpdateMode::PhysicsUnscaled;
    }
    void RunPass(bool physicsStep, float scaledDelta, float unscaledDelta);
    // The update of most running sequences made cheap: when the sequence and its current item
    // (an interval, or a tween of a transform) are underway and `seconds` keeps the item inside its
    // current loop, plays them exactly as Advance would and returns true; otherwise changes nothing
    // and returns false. Plain tweens have the same in PlayWithinLoop.
    bool AdvanceItemWithinLoop(TweenSlot& slot, double seconds);
    // The advance steps take the seconds to play and leave in `seconds` what they did not use, and
    // return true once the tween (or the item) is over: ended, killed, or played to its end.
    bool Advance(std::uint32_t index, double& seconds);
    bool PassDelay(TweenSlot& slot, double& seconds);
    bool AdvanceTime(std::uint32_t index, double& seconds);
    bool AdvanceItems(std::uint32_t index, double& seconds);
    // Plays items from the current one; false while one is still playing or the sequence ended.
    bool RunItems(std::uint32_t index, double& seconds);
    bool RunItem(std::uint32_t index, double& seconds);
    // Reads the start value and runs OnStart; false if OnStart ended the tween.
    bool Start(std::uint32_t index);
    // False when the tween ended while its value was set (a lost target, or a setter that ended it).
    bool ApplyProgress(std::uint32_t index, float progress);
    // Puts a sequence's items back to their beginning for its next loop.
    void Rewind(std::uint32_t index);
    // Sets the end value, ends the tween (an item only waits for its sequence's next loop) and runs
    // OnComplete.
    void Conclude(std::uint32_t index);
    // Complete(): starts the tween if need be, plays the rest of a sequence's items, then Conclude.
    void Finish(std::uint32_t index);
    void FinishItems(std::uint32_t index);
    // Ends the tween and its items at once, without callbacks; the slot is released by Compact.
    void MarkDead(std::uint32_t index);
    // Runs one of the slot's callbacks, safe against the callback replacing or ending its tween.
    void RunCallback(std::uint32_t index, TweenCallback TweenSlot::*callback);
    template <typename Matches>
    void KillMatching(Matches matches, bool complete);
    // After a pass: drops ended tweens and appended items from the list and returns ended slots.
    void Compact();
    void Release(std::uint32_t index);

    const Time& time_;
    TweenPool pool_;
    // Slots of tweens that advance on their own, in creation order; tweens made during a pass join
    // at the end, past the count the pass walks.
    std::vector<std::uint32_t> active_;
    // A stack of kill batches, so that a kill inside a completion callback of another kill is safe.
    std::vector<TweenId> killing_;
    std::size_t liveCount_ = 0;
    // Live tweens (items included) of the physics-step update modes: a physics step with none has
    // nothing to walk, which is the usual case.
    std::size_t physicsStepTweens_ = 0;
    std::uint64_t nextSerial_ = 0;
    bool needsCompaction_ = false;
};

} // namespace Engine
