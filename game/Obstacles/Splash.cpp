// The splash clip's events, registered by name so that the animator's clip can call them.
#include "game/Obstacles/Splash.h"

#include "engine/particles/ParticleSystem.h"
#include "game/Obstacles/WaterSplasher.h"

namespace Quenwick::Velmora::Obstacles {

void Splash::Describe(Engine::TypeBuilder<Splash>& type) {
    type.Name("Splash")
        .Field("waterSplasher", &Splash::waterSplasher)
        .Field("splashEffect", &Splash::splashEffect)
        .Method("OnSplash", &Splash::OnSplash)
        .Method("CreateEffect", &Splash::CreateEffect)
        .Check(&Splash::CheckDesignerValues);
}

std::string Splash::CheckDesignerValues() const {
    if (!waterSplasher)
        return "waterSplasher is not set";
    if (!splashEffect)
        return "splashEffect names no particle system";
    return {};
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
