// What a track element implements to hear the trigger volumes of its child objects, so that one
// element can have a volume on each side of the track and tell them apart by their tag.
#pragma once

#include <string>

namespace Engine {
class Collider;
}

namespace Quenwick::Velmora::Core::ChildTrigger {

class ChildTrigger;

class IChildTriggerHandler {
public:
    virtual ~IChildTriggerHandler() = default;

    // Called during the physics step's trigger delivery, for every collider, the runner or not.
    virtual void OnChildTriggerEnterHandler(ChildTrigger& sender, Engine::Collider& other,
                                            const std::string& customParameter) = 0;
    virtual void OnChildTriggerExitHandler(ChildTrigger& sender, Engine::Collider& other,
                                           const std::string& customParameter) = 0;
};

} // namespace Quenwick::Velmora::Core::ChildTrigger
