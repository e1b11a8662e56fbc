// The static set: deferred inserts merged into the sorted list, removals by search, and holes
// compacted away once they are many.
#include "engine/physics/StaticColliderSet.h"

#include <cassert>

namespace Engine {

void StaticColliderSet::Insert(Collider& collider) {
    collider.physics_.placement = Collider::Placement::PendingStatic;
    pending_.push_back(&collider);
}

void StaticColliderSet::Erase(Collider& collider) {
    Collider::PhysicsState& state = collider.physics_;
    // A waiting collider is in neither placed list, so revision_ stays as it is.
    if (state.placement == Collider::Placement::PendingStatic) {
        std::erase(pending_, &collider);
        state.placement = Collider::Placement::None;
        return;
    }
    ++revision_;
    // Must be the same size test as in MergePending, on the same bounds, or the wrong list is
    // searched.
    if (state.bounds.size().z > LongExtent) {
        std::erase_if(long_, [&collider](const Entry& entry) { return entry.collider == &collider; });
    } else {
        // The entry was sorted with the bounds the collider still holds, so a search finds it.
        auto entry = std::lower_bound(sorted_.begin(), sorted_.end(), Entry{state.bounds, nullptr}, Before);
        // Several entries can share one min z, so the walk goes on from the first of them until
        // the pointer matches.
        while (entry != sorted_.end() && entry->collider != &collider)
            ++entry;
        assert(entry != sorted_.end());
        // Only the pointer is cleared; the bounds stay so that the list remains sorted for binary
        // searches.
        entry->collider = nullptr;
        ++holes_;
    }
    state.placement = Collider::Placement::None;
}

void StaticColliderSet::Update() {
    // A merge drops the holes as well, so compaction alone is needed only when nothing waits. Of
    // 100 entries, 25 holes are left alone and the 26th triggers it.
    if (!pending_.empty())
        MergePending();
    else if (holes_ > sorted_.size() / 4)
        RemoveHoles();
}

void StaticColliderSet::Place(Collider& collider) {
    Collider::PhysicsState& state = collider.physics_;
    collider.MakeShape();
    state.poseChanged = false;
    state.placement = Collider::Placement::Static;
}

void StaticColliderSet::MergePending() {
    ++revision_;
    incoming_.clear();
    for (Collider* collider : pending_) {
        // Comes before the entry is built, because a waiting collider has no shape yet.
        Place(*collider);
        const Entry entry{collider->physics_.bounds, collider};
        if (entry.bounds.size().z > LongExtent)
            long_.push_back(entry);
        else
            incoming_.push_back(entry);
    }
    pending_.clear();
    std::sort(incoming_.begin(), incoming_.end(), Before);
    merged_.clear();
    merged_.reserve(sorted_.size() - holes_ + incoming_.size());
    longestZ_ = 0.0f;
    auto next = incoming_.begin();
    for (const Entry& entry : sorted_) {
        if (entry.collider == nullptr)
            continue;
        // Before is strict, so on a tie the entry already placed goes first: 1, 4, 9 merged with
        // 4, 6 gives 1, old 4, new 4, 6, 9.
        for (; next != incoming_.end() && Before(*next, entry); ++next)
            merged_.push_back(*next);
        merged_.push_back(entry);
    }
    merged_.insert(merged_.end(), next, incoming_.end());
    for (const Entry& entry : merged_)
        longestZ_ = std::max(longestZ_, entry.bounds.size().z);
    // Swapping keeps both buffers' capacity for later merges.
    sorted_.swap(merged_);
    holes_ = 0;
}

void StaticColliderSet::RemoveHoles() {
    // longestZ_ may now be larger than needed, which lengthens walks but misses nothing.
    std::erase_if(sorted_, [](const Entry& entry) { return entry.collider == nullptr; });
    holes_ = 0;
}

} // namespace Engine
