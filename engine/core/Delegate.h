// Delegate<Args...>: one callback in an event's list. It binds a member function on an object, a free
// function, or any callable. Two delegates are equal when they bind the same member function on the
// same object or the same free function; a callable is equal only to copies of the same delegate.
// A member function bound on an engine object is skipped once that object is destroyed, so a list
// never calls into freed memory.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    template <auto Method, typename C>
    static Delegate Bind(C* object) {
        Delegate delegate;
        delegate.object_ = object;
        delegate.stub_ = &MemberStub<Method, C>;
        if constexpr (std::is_base_of_v<Object, C>)
            delegate.life_ = object->life();
        return delegate;
    }

    static Delegate Function(void (*function)(Args...)) {
        Delegate delegate;
        delegate.object_ = reinterpret_cast<void*>(function);
        delegate.stub_ = &FunctionStub;
        return delegate;
    }

    // A callable without identity: each `Callable` is unique, copies of it compare equal.
    template <typename F>
    static Delegate Callable(F&& callable) {
        Delegate delegate;
        delegate.callable_ = std::make_shared<std::function<void(Args...)>>(std::forward<F>(callable));
        delegate.object_ = delegate.callable_.get();
        delegate.stub_ = &CallableStub;
        return delegate;
    }

    // Calls the target; does nothing when it is empty or its engine object has been destroyed.
    void operator()(Args... args) const {
        if (stub_ == nullptr || (life_ && !life_->alive))
            return;
        stub_(object_, args...);
    }

    bool operator==(const Delegate& other) const { return object_ == other.object_ && stub_ == other.stub_; }
    explicit operator bool() const { return stub_ != nullptr; }

private:
    using Stub = void (*)(void*, Args...);

    template <auto Method, typename C>
    static void MemberStub(void* object, Args... args) {
        (static_cast<C*>(object)->*Method)(args...);
    }
    static void FunctionStub(void* function, Args... args) {
        reinterpret_cast<void (*)(Args...)>(function)(args...);
    }
    static void CallableStub(void* callable, Args... args) {
        (*static_cast<std::function<void(Args...)>*>(callable))(args...);
    }

    void* object_ = nullptr;
    Stub stub_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
    std::shared_ptr<std::function<void(Args...)>> callable_;
};

} // namespace Engine
