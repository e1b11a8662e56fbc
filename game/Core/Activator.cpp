// Collecting the switchable components once and firing them on the runner's first entry.
#include "game/Core/Activator.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"

namespace Quenwick::Velmora::Core {

void Activator::Describe(Engine::TypeBuilder<Activator>& type) {
    type.Name("Activator")
        .Field("active", &Activator::active)
        .Field("objects", &Activator::objects)
        .Field("activeByPlayerTag", &Activator::activeByPlayerTag);
}

void Activator::OnStart() {
    CollectActivatables();
}

void Activator::OnTriggerEnter(Engine::Collider& other) {
    if (triggered || !other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    triggered = true;
    ActivateAll(other);
}

void Activator::CollectActivatables() {
    for (const Engine::Ref<Engine::GameObject>& object : objects) {
        // Only the listed object itself counts, not its children, so designers list what they mean.
        IActivatable* activatable = object ? object->GetComponent<IActivatable>() : nullptr;
        if (activatable == nullptr) {
            log().Info("Object is not activatable");
            continue;
        }
        activatables.emplace_back(activatable);
    }
}

void Activator::ActivateAll(Engine::Collider& other) {
    // A switched object may be destroyed before the runner arrives; its entry then reads empty.
    for (const Engine::Ref<IActivatable>& activatable : activatables)
        if (activatable)
            activatable->Activate(active, other);
}

} // namespace Quenwick::Velmora::Core
