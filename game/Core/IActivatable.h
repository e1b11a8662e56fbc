// What an object implements to be switched by an activator when the runner first enters it.
#pragma once

namespace Engine {
class Collider;
}

namespace Quenwick::Velmora::Core {

class IActivatable {
public:
    virtual ~IActivatable() = default;

    // `other` is the runner's collider that set the activator off; called during trigger delivery.
    virtual void Activate(bool active, Engine::Collider& other) = 0;
};

} // namespace Quenwick::Velmora::Core
