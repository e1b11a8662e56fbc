// InlineCallback: a callback taking no arguments, kept inside the object when it is small. The
// callbacks of tweens are mostly lambdas holding a pointer or two and perhaps a delegate, which
// std::function would put on the heap in whatever frame starts the tween; here only a larger callable
// is. Move-only, so that a copy never allocates behind the caller's back.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

class InlineCallback {
public:
    // Room for a lambda holding an object pointer and a delegate; with its table, one cache line.
    static constexpr std::size_t Capacity = 56;

    InlineCallback() = default;
    InlineCallback(std::nullptr_t) {}
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineCallback> && std::is_invocable_v<std::decay_t<F>&>)
        InlineCallback(F&& callable) {
        using Stored = std::decay_t<F>;
        // An empty std::function (or null function pointer) is an empty callback, as it was before.
        if constexpr (std::is_constructible_v<bool, const Stored&>)
            if (!static_cast<bool>(callable))
                return;
        if constexpr (FitsInside<Stored>) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
            table_ = &InsideTable<Stored>;
        } else {
            ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(callable)));
            table_ = &OnHeapTable<Stored>;
        }
    }

    InlineCallback(InlineCallback&& other) noexcept { TakeFrom(other); }
    InlineCallback& operator=(InlineCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineCallback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineCallback() { Reset(); }

    explicit operator bool() const { return table_ != nullptr; }
    // Calls the callable; it must not be empty. Const like std::function's, so a mutable lambda works.
    void operator()() const { table_->call(const_cast<std::byte*>(storage_)); }

private:
    struct Table {
        void (*call)(void* storage);
        // Moves the callable from one storage to another and ends it in the first.
        void (*relocate)(void* from, void* to);
        void (*destroy)(void* storage);
    };

    template <typename F>
    static constexpr bool
        FitsInside = sizeof(F) <= Capacity &&
                     alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <typename F>
    static constexpr Table InsideTable{[](void* storage) { (*static_cast<F*>(storage))(); },
                                       [](void* from, void* to) {
                                           ::new (to) F(std::move(*static_cast<F*>(from)));
                                           static_cast<F*>(from)->~F();
                                       },
                                       [](void* storage) { static_cast<F*>(storage)->~F(); }};

    template <typename F>
    static constexpr Table OnHeapTable{[](void* storage) { (**static_cast<F**>(storage))(); },
                                       [](void* from, void* to) { ::new (to) F*(*static_cast<F**>(from)); },
                                       [](void* storage) { delete *static_cast<F**>(storage); }};

    void TakeFrom(InlineCallback& other) noexcept {
        if (other.table_ == nullptr)
            return;
        other.table_->relocate(other.storage_, storage_);
        table_ = std::exchange(other.table_, nullptr);
    }
    void Reset() {
        if (table_ != nullptr)
            std::exchange(table_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) std::byte storage_[Capacity];
    const Table* table_ = nullptr;
};

} // namespace Engine
