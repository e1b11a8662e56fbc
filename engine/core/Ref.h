// Ref<T>: a weak reference to an engine object, or to an interface that an engine object implements.
// It reads as empty once the target is destroyed, so "refers to something that still exists" is
// `if (ref)`.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

// The engine object that is `target` or that implements it; null for null or for anything else.
template <typename T>
const Object* AsObject(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>)
        return target;
    else
        return dynamic_cast<const Object*>(target);
}

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // `target` must be an engine object or be implemented by one; anything else gives an empty Ref.
    Ref(T* target) { Bind(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Bind(other.Get());
    }

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Two references are equal when they read the same target now (two empty ones are equal).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    void Bind(T* target) {
        const Object* object = AsObject<T>(target);
        if (object == nullptr)
            return;
        target_ = target;
        life_ = object->life();
    }

    T* target_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

} // namespace Engine
