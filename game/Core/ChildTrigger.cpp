// Finding the handler once and forwarding trigger events to it.
#include "game/Core/ChildTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Quenwick::Velmora::Core::ChildTrigger {

void ChildTrigger::Describe(Engine::TypeBuilder<ChildTrigger>& type) {
    type.Name("ChildTrigger").Field("customParameter", &ChildTrigger::customParameter);
}

void ChildTrigger::OnStart() {
    FindHandler();
}

void ChildTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (handler)
        handler->OnChildTriggerEnterHandler(*this, other, customParameter);
}

void ChildTrigger::OnTriggerExit(Engine::Collider& other) {
    if (handler)
        handler->OnChildTriggerExitHandler(*this, other, customParameter);
}

void ChildTrigger::FindHandler() {
    handler = GetComponentInParent<IChildTriggerHandler>();
    // A missing handler is a scene set-up fault: say so once rather than at every trigger event.
    if (!handler)
        log().Warning("ChildTrigger on {} has no IChildTriggerHandler on its object or an ancestor; its "
                      "trigger events are dropped",
                      gameObject().path());
}

} // namespace Quenwick::Velmora::Core::ChildTrigger
