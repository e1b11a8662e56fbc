/*
 * Holds delayed method calls in a list sorted by due time and runs those that have come due.
 * Cancelling only marks an entry; RunDue erases marked entries and those of dead owners after its
 * walk.
 */
#include "engine/core/InvokeScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr double TimeTolerance = 1e-6;
}

void InvokeScheduler::Schedule(Component& owner, const MethodInfo& method, float delaySeconds) {
    Entry entry{&owner, owner.life(), &method, time_.timeExact() + delaySeconds, nextSequence_++, false};
    // Inserting after equal due times keeps such calls in the order they were scheduled.
    const auto position = std::upper_bound(entries_.begin(), entries_.end(), entry.due,
                                           [](double due, const Entry& other) { return due < other.due; });
    entries_.insert(position, std::move(entry));
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (Entry& entry : entries_)
        if (entry.owner == &owner && (name.empty() || entry.method->name == name))
            entry.cancelled = true;
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.life->alive && entry.owner == &owner &&
               (name.empty() || entry.method->name == name);
    });
}

void InvokeScheduler::RunDue() {
    // Entries scheduled during this pass get this number or higher and wait for the next one, so a
    // method that reschedules itself with no delay cannot loop forever.
    const std::uint64_t passStart = nextSequence_;
    const double now = time_.timeExact() + TimeTolerance;
    // Calls may add entries, so walk by index and look each one up afresh.
    for (std::size_t i = 0; i < entries_.size() && entries_[i].due <= now; ++i) {
        Entry& entry = entries_[i];
        if (entry.cancelled || entry.sequence >= passStart)
            continue;
        // Marked before the call, which may insert an entry ahead and shift this one to an index
        // still to be visited.
        entry.cancelled = true;
        if (!entry.life->alive)
            continue;
        Component* owner = entry.owner;
        const MethodInfo* method = entry.method;
        method->call(*owner, {});
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled || !entry.life->alive; });
}

} // namespace Engine
