// Slots are reset when acquired rather than when released, so a released slot keeps the capacity of
// its item list for the next sequence that lands in it.
#include "engine/tween/TweenPool.h"

namespace Engine {

std::uint32_t TweenPool::Acquire() {
    if (free_.empty()) {
        // The free list grows with the slots, so that releasing never allocates.
        if (size_ % ChunkSize == 0)
            AddChunk();
        free_.push_back(size_++);
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& slot = (*this)[index];
    std::vector<SequenceItem> items = std::move(slot.items);
    items.clear();
    const std::uint32_t generation = slot.generation;
    slot = TweenSlot{};
    slot.generation = generation;
    slot.items = std::move(items);
    slot.live = true;
    return index;
}

// Every slot of a new chunk gets room for a short sequence's items: the slot that a sequence lands
// in has often held only plain tweens, and its first item would allocate mid-level.
void TweenPool::AddChunk() {
    auto chunk = std::make_unique<TweenSlot[]>(ChunkSize);
    for (std::uint32_t i = 0; i < ChunkSize; ++i)
        chunk[i].items.reserve(ReservedItems);
    chunks_.push_back(std::move(chunk));
    free_.reserve(size_ + ChunkSize);
}

void TweenPool::Release(std::uint32_t index) {
    TweenSlot& slot = (*this)[index];
    slot.setter = nullptr;
    slot.onStart = nullptr;
    slot.onComplete = nullptr;
    slot.items.clear();
    slot.target.Reset();
    free_.push_back(index);
}

} // namespace Engine
