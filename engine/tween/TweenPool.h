// Storage of the tween engine's slots: fixed-size chunks that never move, so a slot stays where it is
// while a callback of its tween runs and makes new tweens, and a free list, so that tweens started
// and ended in steady state reuse slots instead of allocating.
#pragma once

#include "engine/tween/TweenSlot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class TweenPool {
public:
    // A slot with default settings and a generation no handle holds yet; its items keep their capacity.
    std::uint32_t Acquire();
    // Returns a slot whose tween is dead, dropping its callbacks and target.
    void Release(std::uint32_t index);

    TweenSlot& operator[](std::uint32_t index) { return chunks_[index / ChunkSize][index % ChunkSize]; }
    const TweenSlot& operator[](std::uint32_t index) const {
        return chunks_[index / ChunkSize][index % ChunkSize];
    }
    // Slots ever made; valid indices are below it.
    std::uint32_t size() const { return size_; }
    // The live slot a handle names, or nullptr when the handle is stale. Asked several times for every
    // tween that advances, so it is kept where the engine's calls can fold it in.
    TweenSlot* Find(TweenId id) {
        if (id.index >= size_)
            return nullptr;
        TweenSlot& slot = (*this)[id.index];
        return slot.live && slot.generation == id.generation ? &slot : nullptr;
    }
    const TweenSlot* Find(TweenId id) const { return const_cast<TweenPool&>(*this).Find(id); }

private:
    static constexpr std::uint32_t ChunkSize = 256;
    static constexpr std::size_t ReservedItems = 4;

    void AddChunk();

    std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::uint32_t size_ = 0;
};

} // namespace Engine
