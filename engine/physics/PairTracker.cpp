// Pair tracking: the step-to-step comparison of overlapping pairs that yields enter, exit and
// contact-begin events.
#include "engine/physics/PairTracker.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace Engine {

// Merges two sorted pair lists, last step's and this step's: a pair only in the new list begins,
// one only in the old list ends, one in both stays silent. Finish runs after the step's last Add.
// Both lists hold raw pointers that End dereferences, so Forget must run before a collider is
// freed.
PairTracker::PairTracker() {
    previous_.reserve(ReservedPairs);
    current_.reserve(ReservedPairs);
}

void PairTracker::Finish(std::vector<PhysicsEvent>& events) {
    // Only this list needs sorting: previous_ was sorted here a step earlier, and Forget's erasing
    // keeps its order.
    std::sort(current_.begin(), current_.end(), Before);
    std::size_t old = 0;
    std::size_t now = 0;
    while (old < previous_.size() || now < current_.size()) {
        // With old keys 3, 5 and new keys 5, 8 of one kind, 3 ends, 5 passes and 8 begins.
        if (old == previous_.size() || (now < current_.size() && Before(current_[now], previous_[old]))) {
            Begin(current_[now++], events);
        } else if (now == current_.size() || Before(previous_[old], current_[now])) {
            End(previous_[old++], events);
        } else {
            ++old;
            ++now;
        }
    }
    std::sort(events.begin(), events.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
        if (x.pair.z != y.pair.z)
            return x.pair.z < y.pair.z;
        if (x.pair.key != y.pair.key)
            return x.pair.key < y.pair.key;
        // When a trigger pair turns into a contact at the same z, its exit precedes its contact
        // begin.
        return x.kind < y.kind;
    });
    // Swapping keeps both buffers' capacity for later steps.
    previous_.swap(current_);
    current_.clear();
}

void PairTracker::Forget(const Collider& collider) {
    const auto involves = [&collider](const OverlapPair& pair) {
        return pair.a == &collider || pair.b == &collider;
    };
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
}

// A pair whose trigger flag changed is a different pair: the old one ends and the new one begins.
bool PairTracker::Before(const OverlapPair& a, const OverlapPair& b) {
    return a.key != b.key ? a.key < b.key : a.kind < b.kind;
}

bool PairTracker::TakesPart(const Collider& collider) {
    return collider.alive() && collider.isActiveAndEnabled();
}

void PairTracker::Begin(const OverlapPair& pair, std::vector<PhysicsEvent>& events) {
    events.push_back(
        {pair.kind == PairKind::Trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::ContactBegin,
         pair});
}

void PairTracker::End(const OverlapPair& pair, std::vector<PhysicsEvent>& events) {
    // Contacts end silently.
    if (pair.kind == PairKind::Trigger && TakesPart(*pair.a) && TakesPart(*pair.b))
        events.push_back({PhysicsEventKind::TriggerExit, pair});
}

} // namespace Engine
