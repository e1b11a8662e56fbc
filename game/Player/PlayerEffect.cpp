// The runner's particle effects: walking dust by speed, the jump puffs, wind and fire at Super.
#include "game/Player/PlayerEffect.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Core/GameEvents.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Player {

namespace {

// The walking dust follows her speed at this interval rather than every frame.
constexpr float WalkingEmissionInterval = 0.5f;
// So that her fastest run asks for no more particles than a system may emit.
constexpr float MaxRatePerSpeed =
    Engine::ParticleSystem::MaxRate / static_cast<float>(PlayerController::SpeedStage::Super);

} // namespace

// The cap on walkingParticleRateLimit keeps speed times limit within what a system may emit: at
// the Super speed of 50, the largest limit gives exactly MaxRate.
void PlayerEffect::Describe(Engine::TypeBuilder<PlayerEffect>& type) {
    type.Name("PlayerEffect")
        .Field("walkingParticle", &PlayerEffect::walkingParticle, Engine::Required)
        .Field("walkingParticleRateLimit", &PlayerEffect::walkingParticleRateLimit,
               Engine::NonNegative.AtMost(MaxRatePerSpeed))
        .Field("dustParticle", &PlayerEffect::dustParticle, Engine::Required)
        .Field("boostWindParticle", &PlayerEffect::boostWindParticle, Engine::Required)
        .Field("fireBoostParticle", &PlayerEffect::fireBoostParticle, Engine::Required)
        .Method("PlayDustParticle", &PlayerEffect::PlayDustParticle)
        .Needs<PlayerController>();
}

void PlayerEffect::PlayDustParticle() {
    dustParticle->Play();
}

void PlayerEffect::OnStart() {
    // Looked up first, because both calls below dereference player.
    player = GetComponent<PlayerController>();
    SubscribeEvents();
    StartRoutine(UpdateWalkingEmission());
}

// Runs once from OnStart and needs the level manager's event hub to exist by then. High and Normal
// share one handler, since wind and fire belong to Super alone.
void PlayerEffect::SubscribeEvents() {
    using Engine::Delegate;
    player->OnJump += Delegate<>::Bind<&PlayerEffect::OnPlayerJump>(this);
    player->OnLand += Delegate<>::Bind<&PlayerEffect::OnPlayerLand>(this);
    player->OnMaxSpeed += Delegate<>::Bind<&PlayerEffect::PlayFireBoostEffect>(this);
    player->OnHighSpeed += Delegate<>::Bind<&PlayerEffect::StopWindEffect>(this);
    player->OnNormalSpeed += Delegate<>::Bind<&PlayerEffect::StopWindEffect>(this);
    Managers::GameEvents& hub = *Managers::LevelManager::GameEvents();
    hub.OnPostLevelStart += Delegate<>::Bind<&PlayerEffect::DisableWalkEffects>(this);
    hub.OnPlayerLose += Delegate<>::Bind<&PlayerEffect::DisableWalkEffects>(this);
}

// Sets the rate at once, then again after each wait, until she is caught. With the default limit
// of 0.25, a speed of 30 gives 7.5 particles per second and 50 gives 12.5. While the flag is false
// the pass leaves the rate alone but the loop keeps running, so the dust can resume later.
Engine::Routine PlayerEffect::UpdateWalkingEmission() {
    while (!player->IsDead()) {
        if (canSpawnWalkingParticle)
            UpdateWalkingParticleEmission(player->Speed() * walkingParticleRateLimit);
        co_await Engine::WaitSeconds{WalkingEmissionInterval};
    }
}

void PlayerEffect::UpdateWalkingParticleEmission(float value) {
    walkingParticle->emission().rateOverTime = value;
}

void PlayerEffect::OnPlayerJump() {
    dustParticle->Play();
    // The routine only skips its update while the flag is false, so without this zero the last
    // running rate would go on in the air.
    UpdateWalkingParticleEmission(0.0f);
    canSpawnWalkingParticle = false;
}

void PlayerEffect::OnPlayerLand() {
    dustParticle->Play();
    // The walking dust comes back at the routine's next pass.
    canSpawnWalkingParticle = true;
}

// Stops the walking dust as a take-off does, but without the puff.
void PlayerEffect::DisableWalkEffects() {
    UpdateWalkingParticleEmission(0.0f);
    canSpawnWalkingParticle = false;
}

void PlayerEffect::PlayFireBoostEffect() {
    // Must come before the fire is switched on, because it switches the fire off.
    PlayWindEffect();
    fireBoostParticle->SetActive(true);
}

void PlayerEffect::PlayWindEffect() {
    boostWindParticle->gameObject().SetActive(true);
    fireBoostParticle->SetActive(false);
}

// Has to bear repeated calls: OnNormalSpeed comes every physics step while she rests at the normal
// stage.
void PlayerEffect::StopWindEffect() {
    boostWindParticle->gameObject().SetActive(false);
    fireBoostParticle->SetActive(false);
}

} // namespace Quenwick::Velmora::Player
