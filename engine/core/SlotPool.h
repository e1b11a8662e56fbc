// SlotPool: memory for the engine's many small objects of a few sizes (components, scene objects), in
// fixed-size slots cut from large chunks, one size to a chunk. Slots of one size are handed out in the
// order they are asked for, so objects made one after another lie one after another, apart from the
// heap's other small blocks, and a walk over them in creation order reads memory in order, which the
// hardware fetches ahead on its own. A freed slot is the first to be used again.
//
// Each thread has a pool of its own, so threads that each run a game neither wait for one another
// nor interleave their objects. A slot may be freed on any thread: it goes back to the pool it came
// from. A pool lives until its thread has ended and its last slot is freed, so no object outlives the
// memory it lies in, whichever thread frees it last.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif

namespace Engine {

class SlotPool {
public:
    // Bigger objects, and those aligned to more than a cache line, come from the heap.
    static constexpr std::size_t LargestSlot = 1024;
    static constexpr std::size_t LargestAlignment = 64;
    static constexpr std::size_t ChunkBytes = 64 * 1024;
#ifdef VELMORA_ADDRESS_SANITIZER
    // Built with the address checker, which then reports a use of a freed slot or an overrun.
    static constexpr bool GuardsSlots = true;
#else
    static constexpr bool GuardsSlots = false;
#endif

    // Memory for an object of `size` bytes aligned to `alignment` (a power of two), from the calling
    // thread's pool. Throws std::bad_alloc when memory runs out, as operator new does.
    static void* Allocate(std::size_t size, std::size_t alignment);
    // Gives back memory from Allocate, with the same size and alignment; from any thread.
    static void Free(void* memory, std::size_t size, std::size_t alignment) noexcept;

    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

private:
    class ThreadOwner;
    struct FreeSlot {
        FreeSlot* next;
    };
    // Slots of one size: the freed ones first, then those of the newest chunk never handed out.
    struct SizeClass {
        FreeSlot* freed = nullptr;
        std::byte* unused = nullptr;
        std::byte* unusedEnd = nullptr;
    };
    // At the start of every chunk, so that a slot finds its pool from its address alone.
    struct ChunkHeader {
        SlotPool* owner;
        ChunkHeader* next;
    };

    static constexpr std::size_t Granule = 16;

    SlotPool() = default;
    ~SlotPool();
    static SlotPool& OfThisThread();
    static bool FitsASlot(std::size_t size, std::size_t alignment);
    static std::size_t ClassIndex(std::size_t size, std::size_t alignment);
    static std::size_t Stride(std::size_t classIndex);
    static SlotPool& OwnerOf(const void* slot);

    void* Take(std::size_t classIndex, std::size_t size);
    void Give(void* slot, std::size_t classIndex);
    void AddChunk(SizeClass& sizes);
    // The thread is done with the pool; it goes once its last slot comes back.
    void EndThread();

    std::mutex mutex_;
    std::array<SizeClass, LargestSlot / Granule> classes_{};
    ChunkHeader* chunks_ = nullptr;
    std::size_t slotsInUse_ = 0;
    bool threadEnded_ = false;
};

} // namespace Engine
