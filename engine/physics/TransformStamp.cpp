// Transform stamps: a hash over a transform's chain of identities and versions.
#include "engine/physics/TransformStamp.h"

#include "engine/core/Transform.h"

namespace Engine {

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdull;
}

} // namespace

TransformStamp StampOf(const Transform& transform) {
    TransformStamp stamp;
    for (const Transform* link = &transform; link != nullptr; link = link->parent()) {
        const auto identity = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(link));
        stamp.hierarchy = Mix(stamp.hierarchy, identity);
        stamp.pose = Mix(Mix(stamp.pose, identity), link->version());
    }
    return stamp;
}

} // namespace Engine
