#include "engine/core/SlotPool.h"

#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

#ifdef VELMORA_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace Engine {

namespace {

// The heap's checker cannot see into a chunk, so the pool tells it which bytes are an object's: a
// freed slot, a slot never handed out and the gap after each slot read as out of bounds, and a use
// after free or an overrun into the next slot is still reported.
#ifdef VELMORA_ADDRESS_SANITIZER
constexpr std::size_t RedZone = SlotPool::LargestAlignment;
void Poison(const void* memory, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(memory, size);
}
void Unpoison(const void* memory, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
}
#else
constexpr std::size_t RedZone = 0;
void Poison(const void*, std::size_t) {}
void Unpoison(const void*, std::size_t) {}
#endif

// The chunk's first line holds its header, so the slots after it keep a line's alignment.
constexpr std::size_t HeaderBytes = SlotPool::LargestAlignment;

constexpr std::size_t RoundUp(std::size_t value, std::size_t multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

// Ends the thread's share in its pool when the thread ends.
class SlotPool::ThreadOwner {
public:
    ThreadOwner() = default;
    ThreadOwner(const ThreadOwner&) = delete;
    ThreadOwner& operator=(const ThreadOwner&) = delete;
    ~ThreadOwner() {
        // Forgotten first: a pool that still lends slots is then reachable from its slots alone, so
        // the leak checker reports the objects a thread never freed.
        SlotPool* const pool = std::exchange(pool_, nullptr);
        if (pool != nullptr)
            pool->EndThread();
    }

    SlotPool& pool() {
        if (pool_ == nullptr)
            pool_ = new SlotPool();
        return *pool_;
    }

private:
    SlotPool* pool_ = nullptr;
};

void* SlotPool::Allocate(std::size_t size, std::size_t alignment) {
    if (!FitsASlot(size, alignment))
        return ::operator new(size, std::align_val_t(alignment));
    return OfThisThread().Take(ClassIndex(size, alignment), size);
}

void SlotPool::Free(void* memory, std::size_t size, std::size_t alignment) noexcept {
    if (memory == nullptr)
        return;
    if (!FitsASlot(size, alignment)) {
        // Unsized: a compiler without sized deallocation (clang's default) does not declare it.
        ::operator delete(memory, std::align_val_t(alignment));
        return;
    }
    OwnerOf(memory).Give(memory, ClassIndex(size, alignment));
}

SlotPool::~SlotPool() {
    for (ChunkHeader* chunk = chunks_; chunk != nullptr;) {
        ChunkHeader* const next = chunk->next;
        Unpoison(chunk, ChunkBytes);
        ::operator delete(static_cast<void*>(chunk), std::align_val_t(ChunkBytes));
        chunk = next;
    }
}

SlotPool& SlotPool::OfThisThread() {
    thread_local ThreadOwner owner;
    return owner.pool();
}

bool SlotPool::FitsASlot(std::size_t size, std::size_t alignment) {
    return size <= LargestSlot && alignment <= LargestAlignment;
}

// Sizes are rounded up to the alignment, so every slot of a class is aligned as its first one is.
std::size_t SlotPool::ClassIndex(std::size_t size, std::size_t alignment) {
    assert(size > 0 && (alignment & (alignment - 1)) == 0);
    return RoundUp(size, alignment > Granule ? alignment : Granule) / Granule - 1;
}

// The red zone is a line, so a stride keeps the alignment of every size of the class.
std::size_t SlotPool::Stride(std::size_t classIndex) {
    return (classIndex + 1) * Granule + RedZone;
}

SlotPool& SlotPool::OwnerOf(const void* slot) {
    const auto address = reinterpret_cast<std::uintptr_t>(slot);
    return *reinterpret_cast<const ChunkHeader*>(address & ~(ChunkBytes - 1))->owner;
}

void* SlotPool::Take(std::size_t classIndex, std::size_t size) {
    const std::lock_guard lock(mutex_);
    SizeClass& sizes = classes_[classIndex];
    void* slot = nullptr;
    if (sizes.freed != nullptr) {
        Unpoison(sizes.freed, sizeof(FreeSlot));
        slot = std::exchange(sizes.freed, sizes.freed->next);
        // A freed slot has mostly left the cache by the time it is wanted again, and reading its link
        // would be the next request's wait: asked for now, it arrives while this object is built.
        __builtin_prefetch(sizes.freed);
    } else {
        const std::size_t stride = Stride(classIndex);
        if (static_cast<std::size_t>(sizes.unusedEnd - sizes.unused) < stride)
            AddChunk(sizes);
        slot = std::exchange(sizes.unused, sizes.unused + stride);
    }
    ++slotsInUse_;
    Unpoison(slot, size);
    return slot;
}

void SlotPool::Give(void* slot, std::size_t classIndex) {
    bool lastOfEndedThread = false;
    {
        const std::lock_guard lock(mutex_);
        SizeClass& sizes = classes_[classIndex];
        Unpoison(slot, sizeof(FreeSlot));
        sizes.freed = ::new (slot) FreeSlot{sizes.freed};
        Poison(slot, (classIndex + 1) * Granule);
        --slotsInUse_;
        lastOfEndedThread = threadEnded_ && slotsInUse_ == 0;
    }
    if (lastOfEndedThread)
        delete this;
}

void SlotPool::AddChunk(SizeClass& sizes) {
    auto* const chunk = static_cast<std::byte*>(::operator new(ChunkBytes, std::align_val_t(ChunkBytes)));
    chunks_ = ::new (chunk) ChunkHeader{this, chunks_};
    sizes.unused = chunk + HeaderBytes;
    sizes.unusedEnd = chunk + ChunkBytes;
    Poison(sizes.unused, ChunkBytes - HeaderBytes);
}

void SlotPool::EndThread() {
    bool unused = false;
    {
        const std::lock_guard lock(mutex_);
        threadEnded_ = true;
        unused = slotsInUse_ == 0;
    }
    if (unused)
        delete this;
}

} // namespace Engine
