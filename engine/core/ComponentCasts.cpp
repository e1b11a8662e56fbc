/*
 * Answers casts from a per-type table of byte offsets, filled on first demand. A component's
 * concrete type picks the row and the requested type picks the entry.
 */
#include "engine/core/ComponentCasts.h"

namespace Engine {

void* ComponentCasts::Row::Cast(Component* component, TypeId target, void* (*probe)(Component*)) {
    if (target >= offsets_.size())
        offsets_.resize(target + 1, Unknown);
    std::ptrdiff_t& offset = offsets_[target];
    char* const base = reinterpret_cast<char*>(component);
    if (offset == Unknown) {
        void* const found = probe(component);
        // A part 16 bytes in is stored as 16; 0 is a valid offset, so a failed cast needs its own
        // marker.
        offset = found == nullptr ? None : static_cast<char*>(found) - base;
    }
    return offset == None ? nullptr : base + offset;
}

ComponentCasts::Row& ComponentCasts::RowOf(TypeId concrete) {
    if (concrete >= rows_.size())
        rows_.resize(concrete + 1);
    // Rows are allocated separately, so growing `rows_` does not move those that components
    // already point to.
    if (!rows_[concrete])
        rows_[concrete] = std::make_unique<Row>();
    return *rows_[concrete];
}

} // namespace Engine
