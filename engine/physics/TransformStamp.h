// A cheap fingerprint of where a transform is: the versions and identities of it and its ancestors.
// Transforms derive world values from their parents on every read, so the only way to know that a
// collider's world pose may have changed is to look at the whole chain.
#pragma once

#include <cstdint>

namespace Engine {

class Transform;

struct TransformStamp {
    // Changes when the transform or any ancestor moves, turns, scales or is re-parented.
    std::uint64_t pose = 0;
    // Changes only when the chain of ancestors changes (a re-parent here or above).
    std::uint64_t hierarchy = 0;

    bool operator==(const TransformStamp&) const = default;
};

TransformStamp StampOf(const Transform& transform);

} // namespace Engine
