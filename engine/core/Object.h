// Base of every engine object that a weak reference can point at: scene objects, components, data
// assets, templates, clips. Its life token outlives it, so a reference can tell that it is gone.
#pragma once

#include <memory>
#include <string>

namespace Engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is destroyed, even before its memory is freed.
    bool alive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

} // namespace Engine
