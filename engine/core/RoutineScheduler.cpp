/*
 * Owns the coroutine handles of started routines and resumes them as their waits end. Schedule
 * turns the wait left in a routine's promise into a due time or frame, which IsDue compares with
 * the same clock. Stopping only flags an entry; ReleaseStopped destroys and erases it, at once or
 * after the running ResumeDue pass.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
// Absorbs rounding in the summed frame times, which could otherwise delay a resume by a frame.
constexpr double TimeTolerance = 1e-6;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_)
        entry.handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    // The by-value `routine` still owns its handle here and destroys it on return.
    if (routine.done())
        return;
    Entry entry{routine.Take(), &owner, owner.life(), 0.0, WaitKind::None, false};
    Schedule(entry);
    entries_.push_back(std::move(entry));
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : entries_)
        if (entry.owner == &owner)
            entry.stopped = true;
    // During a pass, the caller may be the very coroutine to be destroyed, and erasing would shift
    // the indices ResumeDue uses.
    if (!resuming_)
        ReleaseStopped();
}

void RoutineScheduler::StopAllBelow(const GameObject& object) {
    // The life token is tested first because the owner pointer may dangle once its component is
    // gone.
    for (Entry& entry : entries_)
        if (entry.life->alive && entry.owner->transform().IsChildOf(object.transform()))
            entry.stopped = true;
    if (!resuming_)
        ReleaseStopped();
}

void RoutineScheduler::ResumeDue() {
    resuming_ = true;
    // Fixed up front, so routines started during this pass wait for a later one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (!entry.life->alive)
            entry.stopped = true;
        if (entry.stopped || !IsDue(entry))
            continue;
        // Copied out because `entry` dangles if the resumed code makes the vector reallocate.
        const Routine::Handle handle = entry.handle;
        handle.resume();
        // Resuming may have started routines and grown the list.
        Entry& after = entries_[i];
        // A routine that stopped itself and then waits again is rescheduled, but its flag stays
        // set and it is released below.
        if (handle.done())
            after.stopped = true;
        else
            Schedule(after);
    }
    resuming_ = false;
    ReleaseStopped();
}

void RoutineScheduler::Schedule(Entry& entry) {
    const Routine::promise_type& promise = entry.handle.promise();
    entry.kind = promise.waitKind;
    switch (promise.waitKind) {
    case WaitKind::Scaled:
        entry.resumeAt = time_.timeExact() + promise.waitSeconds;
        break;
    case WaitKind::Unscaled:
        entry.resumeAt = time_.unscaledTimeExact() + promise.waitSeconds;
        break;
    case WaitKind::NextFrame:
    case WaitKind::None:
        // Here resumeAt holds a frame number, not seconds: a wait begun in frame 7 is due in frame
        // 8.
        entry.resumeAt = time_.frameCount() + 1;
        break;
    }
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    switch (entry.kind) {
    case WaitKind::Scaled:
        return time_.timeExact() + TimeTolerance >= entry.resumeAt;
    case WaitKind::Unscaled:
        return time_.unscaledTimeExact() + TimeTolerance >= entry.resumeAt;
    case WaitKind::NextFrame:
    case WaitKind::None:
        return time_.frameCount() >= entry.resumeAt;
    }
    return false;
}

void RoutineScheduler::ReleaseStopped() {
    // Handles do not free their coroutine, so each must be destroyed before its entry is erased.
    for (Entry& entry : entries_)
        if (entry.stopped)
            entry.handle.destroy();
    std::erase_if(entries_, [](const Entry& entry) { return entry.stopped; });
}

} // namespace Engine
