// PoolAllocated: a base that gives a class, and every class derived from it, its memory from the
// SlotPool, so that such objects made one after another lie together in memory. A virtual destructor
// hands the most-derived object's size back, which tells the pool the slot's size.
#pragma once

#include "engine/core/SlotPool.h"

#include <cstddef>
#include <new>

namespace Engine {

struct PoolAllocated {
    static void* operator new(std::size_t size) {
        return SlotPool::Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return SlotPool::Allocate(size, static_cast<std::size_t>(alignment));
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        SlotPool::Free(memory, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
        SlotPool::Free(memory, size, static_cast<std::size_t>(alignment));
    }
};

} // namespace Engine
