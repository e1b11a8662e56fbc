// One splash at a time: a runner entry while the water is in the air is ignored, so each splash hits
// her exactly once.
#include "game/Obstacles/WaterSplasher.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Obstacles {

namespace {

// Animator speed per unit of runner speed: at 8 the animator's speed is 1, at 12 it is 1.5.
constexpr float RunnerSpeedToSplashSpeed = 0.125f;

} // namespace

void WaterSplasher::Describe(Engine::TypeBuilder<WaterSplasher>& type) {
    type.Name("WaterSplasher").Field("animator", &WaterSplasher::animator, Engine::Required);
}

void WaterSplasher::Splash() {
    if (player)
        player->WaterSplashed(transform());
    // Cleared even when there is no runner to hit; nothing else clears it, so a splash whose clip
    // never calls back would block all later ones.
    isSplashing = false;
}

void WaterSplasher::OnChildTriggerEnterHandler(Core::ChildTrigger::ChildTrigger& sender,
                                               Engine::Collider& other, const std::string& customParameter) {
    (void)sender;
    (void)customParameter;
    if (isSplashing || !other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    // Set only after the layer test, so other bodies passing through do not use up the splash.
    isSplashing = true;
    PlaySplashAnimation();
}

// Leaving the volume does not call off a splash under way; she is still hit when the clip's event
// comes.
void WaterSplasher::OnChildTriggerExitHandler(Core::ChildTrigger::ChildTrigger& sender,
                                              Engine::Collider& other, const std::string& customParameter) {
    (void)sender;
    (void)other;
    (void)customParameter;
}

void WaterSplasher::OnStart() {
    player = Managers::LevelManager::Instance()->Player();
}

void WaterSplasher::PlaySplashAnimation() {
    // Her speed is read once, before the trigger, so a boost or de-boost during the splash does
    // not change its pace.
    animator->SetSpeed(CalculateSplashSpeed());
    animator->SetTrigger("Splash");
}

float WaterSplasher::CalculateSplashSpeed() const {
    return player->Speed() * RunnerSpeedToSplashSpeed;
}

} // namespace Quenwick::Velmora::Obstacles
