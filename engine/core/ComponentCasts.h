// What a component of one concrete type can be seen as: for each type asked for (a base class or
// an interface), the offset from the component to that part of it, or that it has none. A type's
// parts lie at the same offsets in every object of that type, so each answer is found once, by a
// dynamic cast, and then read from a table. One table per runtime; main thread only.
#pragma once

#include "engine/core/TypeId.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

class Component;

class ComponentCasts {
public:
    // The answers for one concrete component type.
    class Row {
    public:
        // `component` seen as the type `target`, or nullptr; `probe` is the dynamic cast that
        // answers it the first time.
        void* Cast(Component* component, TypeId target, void* (*probe)(Component*));

    private:
        static constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::min();
        static constexpr std::ptrdiff_t None = Unknown + 1;

        std::vector<std::ptrdiff_t> offsets_;
    };

    // The row of the concrete type `concrete`; it stays where it is for the table's life.
    Row& RowOf(TypeId concrete);

private:
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace Engine
