// Small integer ids of C++ types, handed out on first use. Component lookup indexes tables by them
// instead of asking the language's run-time type information, whose failed casts compare type
// names character by character.
#pragma once

#include <cstdint>
#include <type_traits>

namespace Engine {

using TypeId = std::uint32_t;

namespace Detail {
TypeId NextTypeId();
} // namespace Detail

// The same id for T every time in one process; ids are dense, from 0.
template <typename T>
TypeId TypeIdOf() {
    static const TypeId id = Detail::NextTypeId();
    return id;
}

} // namespace Engine
