// CoffeeCup: a cup on the track that pulses gently, even while the game is paused, and raises the
// runner's speed stage with a sip sound when she runs into it, then disappears.
#pragma once

#include "engine/core/Component.h"

namespace Project::Code::Script::Environment {

class CoffeeCup : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoffeeCup>& type);

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void ResizeCup();
};

} // namespace Project::Code::Script::Environment
