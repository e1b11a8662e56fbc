// GameObject: a named scene object with a layer, an active flag, a transform, its components and
// its children, which it owns. Objects are made by the Runtime (or by loading content) and freed by
// it at the end of the physics step or frame in which they are destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Scene;

// Pooled, so that the transforms a walk over components reaches lie in the same order as they do.
class GameObject : public Object, public PoolAllocated {
public:
    GameObject(Runtime& runtime, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    // Layers are 0..31.
    void SetLayer(int layer);
    bool CompareLayer(int layer) const { return layer_ == layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const { return *children_.at(index); }
    // Slash-separated path from the scene root ("Level/Runner/Body").
    std::string path() const;

    // Adds a component. Its OnCreate runs at once, unless the runtime is building a batch of objects
    // (a scene or a template), in which case it runs when the whole batch has been built.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        // Only components that override a per-frame or per-step hook are visited by it.
        component->receivesFrame_ = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
        component->receivesPhysicsStep_ = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
        Attach(std::move(component), typeid(T), TypeIdOf<T>());
        return result;
    }
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the registered method `name` on every component that has it. Returns whether any had it;
    // with `warnIfMissing` a miss is logged as a warning naming the object and the method.
    bool SendMessage(std::string_view name, const MethodArgument& argument = {}, bool warnIfMissing = true);

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, std::type_index type, TypeId concreteType);
    void Reparent(GameObject* newParent);
    // Sets the parent pointers of the object and of its transform; nothing else.
    void LinkParent(GameObject* parent);
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkDestroyed();
    void FreeDestroyedParts();

    // The small fields fill the line before the transform, which starts its own.
    Runtime* runtime_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    std::string name_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (!component->gate_.destroyed)
            if (T* found = component->template As<T>())
                return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (!component->gate_.destroyed)
            if (T* match = component->template As<T>())
                found.push_back(match);
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_)
        if (T* found = object->GetComponent<T>())
            return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace Engine
