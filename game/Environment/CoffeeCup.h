// CoffeeCup: a cup on the track that pulses gently, even while the game is paused, and raises the
// runner's speed stage with a sip sound when she runs into it, then disappears.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Project::Code::Script::Environment {

class CoffeeCup : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoffeeCup>& type);

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroyed() override;

private:
    void ResizeCup();

    // The endless breathing. Its tweens die with the cup's transform, but the sequence that plays
    // them has no target of its own and would loop on empty, so the cup ends it.
    Engine::Sequence breathing;
};

} // namespace Project::Code::Script::Environment
