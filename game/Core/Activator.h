// A one-shot trigger volume: the first time the runner enters it, it switches a designer-chosen set of
// objects on (or off). Anything else entering leaves it armed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Core/IActivatable.h"

#include <vector>

namespace Quenwick::Velmora::Core {

class Activator : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Activator>& type);

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void CollectActivatables();
    void ActivateAll(Engine::Collider& other);

    bool active = true;
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    // Kept for content that sets it; the runner is recognised by her layer.
    bool activeByPlayerTag = false;
    std::vector<Engine::Ref<IActivatable>> activatables;
    bool triggered = false;
};

} // namespace Quenwick::Velmora::Core
