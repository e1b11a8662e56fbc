// Tweens live in pooled slots and are only ever named by index and generation, so no callback can
// leave a dangling pointer behind: a slot whose tween ends stays untouched until the pass over the
// tweens is over, and only then returns to the pool. After every call into user code (a callback, a
// float setter) the engine checks whether the tween it was advancing is still there before going on.
#include "engine/tween/TweenEngine.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenMotion.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

// Times this close count as equal, so that a duration summed from float frame deltas completes in
// the frame that reaches it rather than one frame late.
constexpr double TimeTolerance = 1e-5;

// Expects completedLoops to include the loop that has just ended. With loops at 3 it is true once
// the count reaches 3; a negative loops value never gets there, and 0 counts as 1.
bool IsLastLoop(const TweenSlot& slot) {
    return slot.loops >= 0 && slot.completedLoops >= std::max(1, slot.loops);
}

bool IsUnscaled(UpdateMode mode) {
    return mode == UpdateMode::Unscaled || mode == UpdateMode::PhysicsUnscaled;
}

// Started, past its delay, not at its end and with its target (if it has one) still there: an
// update of it has nothing to do but move its clock, unless that reaches the end of a loop.
bool IsUnderway(const TweenSlot& slot) {
    return slot.started && !slot.finished && slot.delayElapsed >= slot.delay &&
           (!slot.targeted || slot.target);
}

// The share of the current loop played.
float ProgressOf(const TweenSlot& slot) {
    // A tween of no length counts as fully played, which also avoids dividing by zero. Otherwise
    // 0.5 s of a 2 s loop gives 0.25.
    return slot.duration > TimeTolerance ? static_cast<float>(slot.elapsed / slot.duration) : 1.0f;
}

// Advance's work for an underway tween that stays inside its loop; false, having changed nothing,
// for any other.
bool PlayWithinLoop(TweenSlot& slot, double seconds) {
    if (!IsUnderway(slot))
        return false;
    const double elapsed = slot.elapsed + seconds;
    // Reaching the end of the loop is left to Advance, which adds the same seconds itself; that is
    // why elapsed must still be unchanged here.
    if (elapsed + TimeTolerance >= slot.duration)
        return false;
    slot.elapsed = elapsed;
    TweenMotion::Apply(slot, ProgressOf(slot));
    return true;
}

} // namespace

TweenEngine& TweenEngine::Install(Runtime& runtime) {
    assert(runtime.FindService<TweenEngine>() == nullptr && "the tween engine is installed once");
    return runtime.AddService(std::make_unique<TweenEngine>(runtime.time()), SystemPhase::Tweens);
}

TweenEngine& TweenEngine::Of(Runtime& runtime) {
    return runtime.GetService<TweenEngine>();
}

Tween TweenEngine::Move(Transform& target, const Vector3& to, float duration) {
    return NewTween(TweenKind::Move, target, to, duration);
}

Tween TweenEngine::LocalMove(Transform& target, const Vector3& to, float duration) {
    return NewTween(TweenKind::Move, target, to, duration, true);
}

Tween TweenEngine::MoveX(Transform& target, float to, float duration) {
    return MoveAlong(target, 0, to, duration, false);
}

Tween TweenEngine::MoveY(Transform& target, float to, float duration) {
    return MoveAlong(target, 1, to, duration, false);
}

Tween TweenEngine::MoveZ(Transform& target, float to, float duration) {
    return MoveAlong(target, 2, to, duration, false);
}

Tween TweenEngine::LocalMoveX(Transform& target, float to, float duration) {
    return MoveAlong(target, 0, to, duration, true);
}

Tween TweenEngine::Rotate(Transform& target, const Vector3& euler, float duration, RotateMode mode) {
    return NewRotation(target, euler, duration, mode, false);
}

Tween TweenEngine::LocalRotate(Transform& target, const Vector3& euler, float duration, RotateMode mode) {
    return NewRotation(target, euler, duration, mode, true);
}

Tween TweenEngine::Scale(Transform& target, const Vector3& to, float duration) {
    return NewTween(TweenKind::Scale, target, to, duration, true);
}

Tween TweenEngine::Scale(Transform& target, float to, float duration) {
    return Scale(target, Vector3(to), duration);
}

Tween TweenEngine::PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                              float elasticity) {
    return NewPunch(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}

Tween TweenEngine::PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato,
                                 float elasticity) {
    return NewPunch(TweenKind::PunchRotation, target, punch, duration, vibrato, elasticity);
}

Tween TweenEngine::Jump(Transform& target, const Vector3& end, float power, int jumps, float duration) {
    const Tween tween = NewTween(TweenKind::Jump, target, end, duration);
    TweenSlot& slot = pool_[tween.id().index];
    slot.amount = power;
    slot.count = jumps;
    return tween;
}

Tween TweenEngine::LookAt(Transform& target, const Vector3& point, float duration) {
    return NewTween(TweenKind::LookAt, target, point, duration);
}

// Uses only the x components for its two values. With a null target the tween is not bound to any
// object's lifetime; with one, it dies when that object is gone.
Tween TweenEngine::Float(float from, float to, float duration, FloatSetter setter, Object* target) {
    const std::uint32_t index = NewSlot(TweenKind::Float, target, duration);
    TweenSlot& slot = pool_[index];
    slot.from.x = from;
    slot.to.x = to;
    slot.setter = std::move(setter);
    return Tween(this, IdOf(index));
}

// Built as a sequence of an interval and a callback, so the handle behaves like any other: killing
// it drops the call, and completing it skips the wait and runs the call at once.
Tween TweenEngine::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    Sequence call = NewSequence();
    call.AppendInterval(delay).AppendCallback(std::move(callback));
    if (ignoreTimeScale)
        call.SetUpdate(UpdateMode::Unscaled);
    return call;
}

Sequence TweenEngine::NewSequence() {
    return Sequence(this, IdOf(NewSlot(TweenKind::Sequence, nullptr, 0.0f)));
}

void TweenEngine::KillTarget(const Object& target, bool complete) {
    KillMatching([&target](const TweenSlot& slot) { return slot.target.Get() == &target; }, complete);
}

// Transform tweens have the transform as their target and not the game object, so both are
// compared. Items inside sequences match too; a sequence then passes over its killed item.
void TweenEngine::KillTarget(const GameObject& target, bool complete) {
    const Object* object = &target;
    const Object* transform = &target.transform();
    KillMatching(
        [object, transform](const TweenSlot& slot) {
            const Object* own = slot.target.Get();
            return own != nullptr && (own == object || own == transform);
        },
        complete);
}

// Takes only tweens without an owner, since ending a sequence also ends its items.
void TweenEngine::KillAll(bool complete) {
    KillMatching([](const TweenSlot& slot) { return slot.owner == NoOwner; }, complete);
}

void TweenEngine::PhysicsStep(float stepSeconds) {
    // Steps only run while the time scale is above 0, so the division is safe.
    const float scale = time_.timeScale();
    // The second delta is in real seconds: a step of 0.02 at a time scale of 0.5 stands for 0.04.
    RunPass(true, stepSeconds, scale > 0.0f ? stepSeconds / scale : stepSeconds);
}

void TweenEngine::Frame(float scaledDelta, float unscaledDelta) {
    RunPass(false, scaledDelta, unscaledDelta);
}

void TweenEngine::Kill(TweenId id, bool complete) {
    if (pool_.Find(id) == nullptr)
        return;
    if (complete)
        Finish(id.index);
    else
        MarkDead(id.index);
}

// Takes the old mode out of the count before adding the new one, so setting the same mode twice
// changes nothing. RunPass skips the whole physics pass while the count is 0, so a mode written
// without this call could leave its tween unplayed.
void TweenEngine::SetUpdate(TweenSlot& slot, UpdateMode mode) {
    if (InPhysicsStep(slot.mode))
        --physicsStepTweens_;
    slot.mode = mode;
    if (InPhysicsStep(mode))
        ++physicsStepTweens_;
}

void TweenEngine::AppendItem(TweenId sequence, SequenceItem item) {
    TweenSlot* owner = pool_.Find(sequence);
    if (owner == nullptr)
        return;
    assert(owner->kind == TweenKind::Sequence && !owner->started &&
           "items are appended before the sequence starts");
    if (item.kind == SequenceItem::Kind::Tween) {
        TweenSlot* child = pool_.Find(item.child);
        if (child == nullptr)
            return;
        assert(child->owner == NoOwner && !child->started && "a tween joins one sequence, before it starts");
        // Walks from the sequence up through its owners; meeting the new item on the way would
        // mean a cycle, and playing it would recurse without end.
        assert(([&] {
                   for (std::uint32_t index = sequence.index; index != NoOwner; index = pool_[index].owner)
                       if (index == item.child.index)
                           return false;
                   return true;
               }()) &&
               "a sequence cannot play itself");
        child->owner = sequence.index;
        // Delay time the tween may have gathered on its own is dropped, so its delay runs in full
        // when the sequence reaches it.
        child->delayElapsed = 0.0;
        // The next compaction takes the item out of the active list. Until then RunPass skips it
        // because it has an owner.
        needsCompaction_ = true;
    }
    owner->items.push_back(std::move(item));
}

// Sets up the part common to all kinds and puts the slot at the end of the active list. The serial
// records the order of creation, which the index cannot, since the pool reuses indices.
std::uint32_t TweenEngine::NewSlot(TweenKind kind, Object* target, float duration) {
    const std::uint32_t index = pool_.Acquire();
    TweenSlot& slot = pool_[index];
    slot.kind = kind;
    slot.duration = std::max(0.0f, duration);
    slot.serial = nextSerial_++;
    if (target != nullptr) {
        slot.target = Ref<Object>(target);
        // Tells a tween that never had a target from one whose target is gone; in both cases the
        // reference itself is empty.
        slot.targeted = true;
    }
    ++liveCount_;
    active_.push_back(index);
    return index;
}

Tween TweenEngine::NewTween(TweenKind kind, Transform& target, const Vector3& to, float duration,
                            bool local) {
    const std::uint32_t index = NewSlot(kind, &target, duration);
    TweenSlot& slot = pool_[index];
    slot.to = to;
    slot.local = local;
    return Tween(this, IdOf(index));
}

Tween TweenEngine::MoveAlong(Transform& target, int axis, float to, float duration, bool local) {
    const Tween tween = NewTween(TweenKind::MoveAxis, target, Vector3(0.0f), duration, local);
    TweenSlot& slot = pool_[tween.id().index];
    slot.axis = static_cast<std::uint8_t>(axis);
    slot.to[axis] = to;
    return tween;
}

Tween TweenEngine::NewRotation(Transform& target, const Vector3& euler, float duration, RotateMode mode,
                               bool local) {
    const Tween tween = NewTween(TweenKind::Rotate, target, euler, duration, local);
    pool_[tween.id().index].rotateMode = mode;
    return tween;
}

// Keeps the punch vector in `to`, the elasticity in `amount` and the vibrato in `count`. Jump puts
// its power and number of jumps in the same two fields, so their meaning depends on the kind.
Tween TweenEngine::NewPunch(TweenKind kind, Transform& target, const Vector3& punch, float duration,
                            int vibrato, float elasticity) {
    const Tween tween = NewTween(kind, target, punch, duration, true);
    TweenSlot& slot = pool_[tween.id().index];
    slot.amount = elasticity;
    slot.count = vibrato;
    return tween;
}

// An item of a sequence can be finished while its slot is still live, kept for the next loop, so a
// valid id alone does not mean that there is more to play.
bool TweenEngine::IsOver(TweenId id) const {
    const TweenSlot* slot = pool_.Find(id);
    return slot == nullptr || slot->finished;
}

// Ends the tween without running any callback. Called before its values are read or applied, so
// that neither happens on a target that is gone.
bool TweenEngine::KillIfTargetLost(std::uint32_t index) {
    const TweenSlot& slot = pool_[index];
    if (!slot.targeted || slot.target)
        return false;
    MarkDead(index);
    return true;
}

void TweenEngine::RunPass(bool physicsStep, float scaledDelta, float unscaledDelta) {
    // Tweens made during the pass are appended past `count` and wait for the next one.
    const std::size_t count = physicsStep && physicsStepTweens_ == 0 ? 0 : active_.size();
    // Goes by index because callbacks may add tweens, which can move the list's storage.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        TweenSlot& slot = pool_[index];
        // Tweens killed earlier in the pass are still listed, and items are played by their
        // sequence, so both are skipped along with those of the other kind of pass.
        if (!slot.live || slot.owner != NoOwner || InPhysicsStep(slot.mode) != physicsStep)
            continue;
        double seconds = IsUnscaled(slot.mode) ? unscaledDelta : scaledDelta;
        // With the time scale at 0 a scaled tween is left alone altogether: it does not even start
        // or run callbacks.
        if (seconds <= 0.0)
            continue;
        // The short path is tried first. It refuses without changing anything, so Advance can then
        // take the full time from the same state.
        const bool played = slot.kind == TweenKind::Sequence ? AdvanceItemWithinLoop(slot, seconds)
                                                             : PlayWithinLoop(slot, seconds);
        if (!played)
            Advance(index, seconds);
    }
    if (needsCompaction_)
        Compact();
}

// The short path for a sequence: works only if the current item, an interval or a plain transform
// tween, takes all the time without ending. Nested sequences, callbacks and changes of item go to
// Advance.
bool TweenEngine::AdvanceItemWithinLoop(TweenSlot& slot, double seconds) {
    if (!IsUnderway(slot) || slot.currentItem >= slot.items.size())
        return false;
    const SequenceItem& item = slot.items[slot.currentItem];
    if (item.kind == SequenceItem::Kind::Interval) {
        const double itemElapsed = slot.itemElapsed + seconds;
        if (itemElapsed + TimeTolerance >= item.seconds)
            return false;
        slot.itemElapsed = itemElapsed;
    } else {
        // A float item's setter may end tweens, after which its sequence goes on as the general
        // path decides; a transform item's value runs no code of the game.
        TweenSlot* child = item.kind == SequenceItem::Kind::Tween ? pool_.Find(item.child) : nullptr;
        if (child == nullptr || child->kind == TweenKind::Sequence || child->kind == TweenKind::Float ||
            !PlayWithinLoop(*child, seconds))
            return false;
    }
    slot.elapsed += seconds;
    return true;
}

// Returns true when the tween is over, leaving in `seconds` the time it did not use, which a
// sequence hands to its next item. False means that it goes on in the next update.
bool TweenEngine::Advance(std::uint32_t index, double& seconds) {
    TweenSlot& slot = pool_[index];
    const TweenId id = IdOf(index);
    if (KillIfTargetLost(index)) {
        seconds = 0.0;
        return true;
    }
    if (!PassDelay(slot, seconds))
        return false;
    if (!slot.started && !Start(index)) {
        seconds = 0.0;
        return true;
    }
    const bool ended =
        slot.kind == TweenKind::Sequence ? AdvanceItems(index, seconds) : AdvanceTime(index, seconds);
    return ended || IsOver(id);
}

// True once the delay is over, with only the time beyond it left. With a delay of 0.5, 0.4 already
// waited and 0.3 new seconds, 0.2 remain for playing.
bool TweenEngine::PassDelay(TweenSlot& slot, double& seconds) {
    if (slot.delayElapsed >= slot.delay)
        return true;
    slot.delayElapsed += seconds;
    if (slot.delayElapsed + TimeTolerance < slot.delay) {
        seconds = 0.0;
        return false;
    }
    seconds = std::max(0.0, slot.delayElapsed - slot.delay);
    slot.delayElapsed = slot.delay;
    return true;
}

bool TweenEngine::Start(std::uint32_t index) {
    TweenSlot& slot = pool_[index];
    const TweenId id = IdOf(index);
    // Set before onStart runs, so that a callback completing its own tween does not start it a
    // second time.
    slot.started = true;
    TweenMotion::ReadStart(slot);
    // The given duration is a speed here: a distance of 10 at 5 per second takes 2 seconds, and a
    // speed of 0 ends at once. This must happen only once, as it overwrites the speed; Rewind
    // therefore leaves `started` set.
    if (slot.speedBased)
        if (const std::optional<float> distance = TweenMotion::Distance(slot))
            slot.duration = slot.duration > 0.0 ? *distance / slot.duration : 0.0;
    RunCallback(index, &TweenSlot::onStart);
    return !IsOver(id);
}

bool TweenEngine::AdvanceTime(std::uint32_t index, double& seconds) {
    TweenSlot& slot = pool_[index];
    slot.elapsed += seconds;
    seconds = 0.0;
    // One update may cover several loops: with a duration of 1, five loops and 2.3 seconds
    // elapsed, two loops are counted and 0.3 is left as the position in the third.
    while (slot.elapsed + TimeTolerance >= slot.duration) {
        ++slot.completedLoops;
        if (IsLastLoop(slot)) {
            seconds = std::max(0.0, slot.elapsed - slot.duration);
            slot.elapsed = slot.duration;
            Conclude(index);
            return true;
        }
        // An endless tween of no length ends one loop per update instead of spinning here forever.
        if (slot.duration <= TimeTolerance) {
            slot.elapsed = 0.0;
            break;
        }
        // The tolerance can end a loop slightly early, which would make the remainder negative.
        slot.elapsed = std::max(0.0, slot.elapsed - slot.duration);
    }
    return !ApplyProgress(index, ProgressOf(slot));
}

// False when the tween is gone, either for want of its target or because a float setter killed it.
// The id is taken before the call, since killing changes the slot's generation.
bool TweenEngine::ApplyProgress(std::uint32_t index, float progress) {
    if (KillIfTargetLost(index))
        return false;
    const TweenId id = IdOf(index);
    TweenMotion::Apply(pool_[index], progress);
    return pool_.Find(id) != nullptr;
}

bool TweenEngine::AdvanceItems(std::uint32_t index, double& seconds) {
    TweenSlot& slot = pool_[index];
    const TweenId id = IdOf(index);
    for (;;) {
        const double available = seconds;
        const bool loopDone = RunItems(index, seconds);
        if (IsOver(id)) {
            seconds = 0.0;
            return true;
        }
        // Adds only the time the items used; the rest stays in `seconds` for the next loop or for
        // an enclosing sequence.
        slot.elapsed += available - seconds;
        if (!loopDone)
            return false;
        ++slot.completedLoops;
        if (IsLastLoop(slot)) {
            Conclude(index);
            return true;
        }
        Rewind(index);
        // An endless sequence that takes no time plays one loop per update instead of spinning forever.
        if (slot.loops < 0 && seconds >= available) {
            seconds = 0.0;
            return false;
        }
    }
}

// False means either that the time is used up or that a callback ended the sequence; AdvanceItems
// tells them apart with IsOver.
bool TweenEngine::RunItems(std::uint32_t index, double& seconds) {
    const TweenSlot& slot = pool_[index];
    const TweenId id = IdOf(index);
    while (slot.currentItem < slot.items.size())
        if (!RunItem(index, seconds) || IsOver(id))
            return false;
    return true;
}

bool TweenEngine::RunItem(std::uint32_t index, double& seconds) {
    TweenSlot& slot = pool_[index];
    SequenceItem& item = slot.items[slot.currentItem];
    switch (item.kind) {
    case SequenceItem::Kind::Interval:
        slot.itemElapsed += seconds;
        if (slot.itemElapsed + TimeTolerance < item.seconds) {
            seconds = 0.0;
            return false;
        }
        seconds = std::max(0.0, slot.itemElapsed - item.seconds);
        // All intervals of the sequence share this clock, so the next one must find it at 0.
        slot.itemElapsed = 0.0;
        break;
    case SequenceItem::Kind::Callback:
        // Moves on before the call: if the callback completes its own sequence, FinishItems
        // continues with the item after this one instead of running it again.
        ++slot.currentItem;
        if (item.callback)
            item.callback();
        return true;
    case SequenceItem::Kind::Tween: {
        // An item killed on its own is passed over; one completed early takes no time.
        const TweenSlot* child = pool_.Find(item.child);
        if (child != nullptr && !child->finished && !Advance(item.child.index, seconds))
            return false;
        break;
    }
    }
    ++slot.currentItem;
    return true;
}

// Resets clocks, loop counts and finished flags through all nested items but keeps `started`, so a
// new loop neither reads start values nor runs onStart again for items that have started. Killed
// items are not found and stay out.
void TweenEngine::Rewind(std::uint32_t index) {
    TweenSlot& slot = pool_[index];
    slot.currentItem = 0;
    slot.itemElapsed = 0.0;
    slot.elapsed = 0.0;
    for (const SequenceItem& item : slot.items) {
        TweenSlot* child = item.kind == SequenceItem::Kind::Tween ? pool_.Find(item.child) : nullptr;
        if (child == nullptr)
            continue;
        child->finished = false;
        child->completedLoops = 0;
        child->delayElapsed = 0.0;
        child->elapsed = 0.0;
        if (child->kind == TweenKind::Sequence)
            Rewind(item.child.index);
    }
}

void TweenEngine::Conclude(std::uint32_t index) {
    TweenSlot& slot = pool_[index];
    // Set first, so that a Complete call from the setter or callback below finds the tween
    // finished and returns.
    slot.finished = true;
    if (slot.kind != TweenKind::Sequence && !ApplyProgress(index, 1.0f))
        return;
    // The handle is already stale when onComplete runs, so a kill from there does nothing. An item
    // stays live because its sequence may play it again.
    if (slot.owner == NoOwner)
        MarkDead(index);
    RunCallback(index, &TweenSlot::onComplete);
}

// Jumps straight to the end: the rest of the delay and any loops still to come are skipped, but a
// tween that has not started is started first, so its start value is read and onStart runs.
void TweenEngine::Finish(std::uint32_t index) {
    TweenSlot& slot = pool_[index];
    const TweenId id = IdOf(index);
    if (slot.finished || KillIfTargetLost(index))
        return;
    slot.delayElapsed = slot.delay;
    if (!slot.started && !Start(index))
        return;
    if (slot.kind == TweenKind::Sequence) {
        FinishItems(index);
        if (IsOver(id))
            return;
    }
    Conclude(index);
}

void TweenEngine::FinishItems(std::uint32_t index) {
    TweenSlot& slot = pool_[index];
    const TweenId id = IdOf(index);
    while (slot.currentItem < slot.items.size()) {
        // Steps past the item before ending it, so that a callback which completes this sequence
        // again cannot repeat it. Intervals are simply passed over.
        SequenceItem& item = slot.items[slot.currentItem++];
        if (item.kind == SequenceItem::Kind::Tween && pool_.Find(item.child) != nullptr)
            Finish(item.child.index);
        else if (item.kind == SequenceItem::Kind::Callback && item.callback)
            item.callback();
        if (IsOver(id))
            return;
    }
    slot.itemElapsed = 0.0;
}

void TweenEngine::MarkDead(std::uint32_t index) {
    TweenSlot& slot = pool_[index];
    if (!slot.live)
        return;
    slot.live = false;
    // Makes every handle stale at once, while the slot's contents stay in place for code still
    // working on it until Compact releases it.
    ++slot.generation;
    --liveCount_;
    if (InPhysicsStep(slot.mode))
        --physicsStepTweens_;
    needsCompaction_ = true;
    for (const SequenceItem& item : slot.items)
        if (item.kind == SequenceItem::Kind::Tween && pool_.Find(item.child) != nullptr)
            MarkDead(item.child.index);
}

void TweenEngine::RunCallback(std::uint32_t index, TweenCallback TweenSlot::*callback) {
    TweenSlot& slot = pool_[index];
    if (!(slot.*callback))
        return;
    // Run from a local, so that the callback may replace itself on its own tween.
    TweenCallback running = std::move(slot.*callback);
    // Cleared explicitly so that the check after the call can tell whether the callback set a new
    // one, which must not be overwritten.
    slot.*callback = nullptr;
    const std::uint32_t generation = slot.generation;
    running();
    // Kept for the next loop of a sequence that plays this tween again.
    if (slot.live && slot.generation == generation && !(slot.*callback))
        slot.*callback = std::move(running);
}

// Collects the ids before killing anything, since completing a tween may run callbacks that make
// or kill others. An id that has gone stale by its turn is ignored by Kill. Sorting by serial ends
// the tweens in the order they were made.
template <typename Matches>
void TweenEngine::KillMatching(Matches matches, bool complete) {
    const std::size_t first = killing_.size();
    for (std::uint32_t index = 0; index < pool_.size(); ++index)
        if (pool_[index].live && matches(pool_[index]))
            killing_.push_back(IdOf(index));
    std::sort(killing_.begin() + static_cast<std::ptrdiff_t>(first), killing_.end(),
              [this](TweenId a, TweenId b) { return pool_[a.index].serial < pool_[b.index].serial; });
    // By index: a completion callback may kill more and push (then pop) its own batch here.
    const std::size_t end = killing_.size();
    for (std::size_t i = first; i < end; ++i)
        Kill(killing_[i], complete);
    // Removes only this call's batch; entries below `first` belong to an outer call that is still
    // going through them.
    killing_.resize(first);
}

// Closes the gaps in place and keeps the order, so the remaining tweens go on playing in the order
// they were listed.
void TweenEngine::Compact() {
    needsCompaction_ = false;
    std::size_t kept = 0;
    for (const std::uint32_t index : active_) {
        const TweenSlot& slot = pool_[index];
        // A sequence's items leave the list when appended, and return to the pool with it.
        if (slot.owner != NoOwner)
            continue;
        if (!slot.live) {
            Release(index);
            continue;
        }
        active_[kept++] = index;
    }
    active_.resize(kept);
}

// Releases items by index without checking their generation. That holds because Compact passes
// over owned slots even when they are dead, so an item's index cannot be reused before its
// sequence is released.
void TweenEngine::Release(std::uint32_t index) {
    for (const SequenceItem& item : pool_[index].items)
        if (item.kind == SequenceItem::Kind::Tween)
            Release(item.child.index);
    pool_.Release(index);
}

} // namespace Engine
