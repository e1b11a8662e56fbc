// Component: the base of every behaviour. The engine calls its hooks at fixed moments of the loop
// (see Runtime.h for the order); a component reaches its object, its transform, other components
// and the engine's services from here.
#pragma once

#include "engine/core/ComponentCasts.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/PoolAllocated.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Input;
class Log;
class Random;
class Runtime;
class Time;
class Transform;
struct Contact;

// Pooled: the loop walks components in creation order, so they are kept in that order in memory.
class Component : public Object, public PoolAllocated {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    Runtime& runtime() const { return *runtime_; }
    Time& time() const { return *time_; }
    Input& input() const;
    Log& log() const;
    Random& random() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return gate_.enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object and not destroyed: the component receives hooks.
    bool isActiveAndEnabled() const { return !gate_.destroyed && gate_.enabled && gate_.objectActive; }
    bool started() const { return gate_.started; }

    // Component lookup on the object, its descendants (depth first, this object included) or its
    // ancestors (this object included). T may be any base or interface of a component.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    // The first / every component of type T on an active object of a loaded scene, in scene order.
    template <typename T>
    T* FindObjectOfType() const;
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;
    // This component seen as T (any base or interface of its type), or nullptr. Asked once for a
    // pair of types it is a dynamic cast, and from then on a table read.
    template <typename T>
    T* As();

    // Starts a routine owned by this component; it ends when the object is destroyed or deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Calls the registered method `name` on this component after `delaySeconds` of scaled time.
    void Invoke(std::string_view name, float delaySeconds);
    // Cancels pending invocations of `name` on this component (every one when `name` is empty).
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name) const;
    // Calls a registered method by name; an unknown name logs a warning naming object and method.
    bool CallMethod(std::string_view name, const MethodArgument& argument = {});

    // Hooks; see Runtime.h for when each runs.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnContactBegin(const Contact& contact) { (void)contact; }
    virtual void OnDestroyed() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;

    // What decides whether the loop calls a hook, in one word that it reads at once.
    struct HookGate {
        bool started = false;
        bool enabled = true;
        bool destroyed = false;
        // Its object's activeInHierarchy, kept here so that the loop can tell whether to call a hook
        // without reaching into the object.
        bool objectActive = true;
    };

    // What the loop reads to decide on a hook, and what hooks reach on nearly every call, lie together
    // at the front, so that a hook's dispatch and its first reads share a cache line.
    HookGate gate_;
    bool receivesFrame_ = false;
    bool receivesPhysicsStep_ = false;
    bool created_ = false;
    Transform* transform_ = nullptr;
    // The runtime's clock, kept apart from the runtime so that reading it is a single load.
    Time* time_ = nullptr;
    Runtime* runtime_ = nullptr;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    ComponentCasts::Row* casts_ = nullptr;
    std::uint64_t sequence_ = 0;
};

template <typename T>
T* Component::As() {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return this;
    } else {
        void* const found = casts_->Cast(this, TypeIdOf<Target>(), [](Component* component) -> void* {
            return dynamic_cast<Target*>(component);
        });
        return static_cast<Target*>(found);
    }
}

} // namespace Engine
