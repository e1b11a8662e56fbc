// The splash clip's events, registered by name so that the animator's clip can call them.
#include "game/Obstacles/Splash.h"

#include "engine/particles/ParticleSystem.h"
#include "game/Obstacles/WaterSplasher.h"

namespace Quenwick::Velmora::Obstacles {

void Splash::Describe(Engine::TypeBuilder<Splash>& type) {
    type.Name("Splash")
        .Field("waterSplasher", &Splash::waterSplasher, Engine::Required)
        .Field("splashEffect", &Splash::splashEffect, Engine::Required)
        .Method("OnSplash", &Splash::OnSplash)
        .Method("CreateEffect", &Splash::CreateEffect);
}

void Splash::OnSplash() {
    if (waterSplasher)
        waterSplasher->Splash();
}

void Splash::CreateEffect() {
    if (splashEffect)
        splashEffect->Play();
}

} // namespace Quenwick::Velmora::Obstacles
