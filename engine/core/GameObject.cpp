/*
 * Maintains the tree of game objects and the state cached in it: each object's effective active
 * flag and scene, and the gates its components carry. SetActive and Reparent change one link or
 * flag, then RefreshActiveInHierarchy pushes the result down the subtree. Destruction has two
 * stages: MarkDestroyed flags everything at once, while memory is released later, so code still
 * running can test the flags.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

namespace Engine {

GameObject::GameObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(&runtime), scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, so that nothing below outlives what it hangs from.
    children_.clear();
    components_.clear();
    transform_.Die();
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
    // Compares effective states, so switching off an object under an inactive parent changes its
    // own flag without reporting a deactivation.
    if (wasActive && !activeInHierarchy_)
        runtime_->OnDeactivated(*this);
}

std::string GameObject::path() const {
    return parent_ == nullptr ? name_ : parent_->path() + "/" + name_;
}

bool GameObject::SendMessage(std::string_view name, const MethodArgument& argument, bool warnIfMissing) {
    bool handled = false;
    // Counted once: a handler may add components, which are not sent this message.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the component itself, not its slot in the vector, because a handler that adds
        // components may reallocate the vector.
        Component& component = *components_[i];
        // Tested on each turn, since an earlier handler may have destroyed this component.
        if (component.gate_.destroyed)
            continue;
        if (const MethodInfo* method = component.type().FindMethod(name)) {
            method->call(component, argument);
            handled = true;
        }
    }
    if (!handled && warnIfMissing)
        runtime_->log().Warning("No method \"{}\" on object \"{}\"", name, path());
    return handled;
}

// Fills in the component's pointers, gate and type before the runtime sees it, so hooks started
// from there can already use them.
void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, TypeId concreteType) {
    component->gameObject_ = this;
    component->casts_ = &runtime_->casts_.RowOf(concreteType);
    component->transform_ = &transform_;
    component->runtime_ = runtime_;
    component->time_ = &runtime_->time();
    component->gate_.objectActive = activeInHierarchy_;
    component->type_ = &runtime_->types().OfType(type);
    component->sequence_ = runtime_->nextSequence_++;
    // Taken before the move, which leaves the unique_ptr null.
    Component& added = *component;
    components_.push_back(std::move(component));
    // A component added to an object that is already destroyed (by an OnDestroyed hook) never
    // comes alive: it is freed with its object, without hooks.
    if (destroyed_) {
        added.gate_.destroyed = true;
        added.MarkDead();
        return;
    }
    runtime_->Attach(added);
}

void GameObject::Reparent(GameObject* newParent) {
    // Moving an object below itself would make a cycle of owners that no root reaches.
    assert(newParent != this && (newParent == nullptr || !newParent->transform_.IsChildOf(transform_)));
    if (newParent == parent_)
        return;
    ++runtime_->reparentedCount_;
    // The owning list is found through the old parent, so this must come before LinkParent.
    auto& from = parent_ == nullptr ? scene_->roots_ : parent_->children_;
    const auto found =
        std::find_if(from.begin(), from.end(), [this](const auto& child) { return child.get() == this; });
    assert(found != from.end());
    // Ownership is taken out before the slot is erased; otherwise the erase would destroy this
    // object in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*found);
    from.erase(found);
    LinkParent(newParent);
    if (newParent != nullptr) {
        // Set before the refresh below, which copies the scene to all descendants. With no new
        // parent the object becomes a root of the scene it is already in.
        scene_ = newParent->scene_;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
    if (wasActive && !activeInHierarchy_)
        runtime_->OnDeactivated(*this);
}

void GameObject::LinkParent(GameObject* parent) {
    parent_ = parent;
    transform_.parent_ = parent == nullptr ? nullptr : &parent->transform_;
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // An object with its own flag on under an inactive parent is inactive, and so is everything
    // below it.
    activeInHierarchy_ = parentActive && activeSelf_;
    if (activeInHierarchy_)
        runtime_->startsMayBeDue_ = true;
    for (const auto& component : components_)
        component->gate_.objectActive = activeInHierarchy_;
    for (const auto& child : children_) {
        child->scene_ = scene_;
        child->RefreshActiveInHierarchy(activeInHierarchy_);
    }
}

// Marks the whole subtree without freeing anything, so pointers and loops in progress stay valid.
void GameObject::MarkDestroyed() {
    destroyed_ = true;
    MarkDead();
    transform_.Die();
    for (const auto& component : components_) {
        component->gate_.destroyed = true;
        component->MarkDead();
    }
    for (const auto& child : children_)
        child->MarkDestroyed();
}

void GameObject::FreeDestroyedParts() {
    // Erases only marked components, here and in the children; the child objects themselves stay
    // in their list.
    std::erase_if(components_, [](const auto& component) { return component->gate_.destroyed; });
    for (const auto& child : children_)
        child->FreeDestroyedParts();
}

} // namespace Engine
