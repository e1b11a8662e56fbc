// Splash: sits on a water splasher's animated body and receives the events of its splash clip, which
// name the moments the water leaves (the effect) and reaches the runner (the hit).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace Quenwick::Velmora::Obstacles {

class WaterSplasher;

class Splash : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Splash>& type);

    // Clip event: the water reaches the runner.
    void OnSplash();
    // Clip event: the water effect plays; without one the splash is merely unseen.
    void CreateEffect();

private:
    Engine::Ref<WaterSplasher> waterSplasher;
    Engine::Ref<Engine::ParticleSystem> splashEffect;
};

} // namespace Quenwick::Velmora::Obstacles
