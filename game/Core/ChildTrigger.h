// A relay on a child object's trigger volume: it forwards every enter and leave, tagged with a
// designer-set text, to the handler on its own object or the nearest ancestor. It filters nothing;
// deciding which colliders matter is the handler's business.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/IChildTriggerHandler.h"

#include <string>

namespace Quenwick::Velmora::Core::ChildTrigger {

class ChildTrigger : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ChildTrigger>& type);

    // Without a handler the relay warns once, naming its object, and drops its events.
    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void FindHandler();

    std::string customParameter;
    Engine::Ref<IChildTriggerHandler> handler;
};

} // namespace Quenwick::Velmora::Core::ChildTrigger
