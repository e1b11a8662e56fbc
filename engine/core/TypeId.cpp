/*
 * Hands out ids from one atomic counter, so concurrent first uses get distinct ones.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace Engine::Detail {

TypeId NextTypeId() {
    static std::atomic<TypeId> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Engine::Detail
