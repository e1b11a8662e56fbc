// The colliders without a body, sorted once along z (the track's long axis) so that a moving
// collider finds its candidates by a binary search and a short walk, however long the level is.
// Additions wait until the next Update and are merged in; removals leave a hole that is skipped.
#pragma once

#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class StaticColliderSet {
public:
    // A collider longer than this along z is kept aside and offered to every query, so that a few
    // long volumes (a road, a side wall) do not widen every walk over the sorted ones.
    static constexpr float LongExtent = 32.0f;

    // The collider waits, without a shape, until the next Update places it where it then is.
    void Insert(Collider& collider);
    void Erase(Collider& collider);
    // Computes the shapes of the waiting colliders and merges them in. Allocates only when the set
    // outgrows what it has held before.
    void Update();
    std::size_t size() const { return sorted_.size() - holes_ + long_.size() + pending_.size(); }
    // Changes whenever a collider joins or leaves the placed ones, so that what was found in the set
    // can be known to be still true.
    std::uint64_t revision() const { return revision_; }

    // Calls visit(collider, bounds) for every collider whose bounds overlap [minZ, maxZ] along z.
    template <typename Visit>
    void ForEachAlongZ(float minZ, float maxZ, Visit&& visit) const;

private:
    struct Entry {
        Bounds bounds;
        Collider* collider;
    };

    static bool Before(const Entry& a, const Entry& b) { return a.bounds.min.z < b.bounds.min.z; }
    static void Place(Collider& collider);
    void MergePending();
    void RemoveHoles();

    std::vector<Entry> sorted_;
    std::vector<Entry> long_;
    std::vector<Collider*> pending_;
    std::vector<Entry> incoming_;
    std::vector<Entry> merged_;
    // The longest collider of sorted_ along z, which bounds how far back a walk must look.
    float longestZ_ = 0.0f;
    std::size_t holes_ = 0;
    std::uint64_t revision_ = 0;
};

template <typename Visit>
void StaticColliderSet::ForEachAlongZ(float minZ, float maxZ, Visit&& visit) const {
    const auto end = std::upper_bound(sorted_.begin(), sorted_.end(), maxZ,
                                      [](float z, const Entry& entry) { return z < entry.bounds.min.z; });
    const float reach = minZ - longestZ_;
    for (auto entry = end; entry != sorted_.begin();) {
        --entry;
        if (entry->bounds.min.z < reach)
            break;
        if (entry->collider != nullptr && entry->bounds.max.z >= minZ)
            visit(*entry->collider, entry->bounds);
    }
    for (const Entry& entry : long_)
        if (entry.bounds.min.z <= maxZ && entry.bounds.max.z >= minZ)
            visit(*entry.collider, entry.bounds);
}

} // namespace Engine
