// PlayerEffect: keeps the runner's particle effects in step with her: walking dust that grows with her
// speed, a puff at take-off and landing, and wind and fire while she runs at the Super stage. It only
// listens, to her events and to the level's lose and post-level events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Quenwick::Velmora::Player {

class PlayerController;

class PlayerEffect : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerEffect>& type);

    void PlayDustParticle();

    void OnStart() override;

private:
    void SubscribeEvents();
    Engine::Routine UpdateWalkingEmission();
    // Particles per second.
    void UpdateWalkingParticleEmission(float value);
    void OnPlayerJump();
    void OnPlayerLand();
    void DisableWalkEffects();
    void PlayFireBoostEffect();
    void PlayWindEffect();
    void StopWindEffect();

    Engine::Ref<Engine::ParticleSystem> walkingParticle;
    // Walking-dust particles per second per unit of her speed.
    float walkingParticleRateLimit = 0.25f;
    Engine::Ref<Engine::ParticleSystem> dustParticle;
    // Switched by activating its object.
    Engine::Ref<Engine::ParticleSystem> boostWindParticle;
    Engine::Ref<Engine::GameObject> fireBoostParticle;
    bool canSpawnWalkingParticle = true;
    // Part of the effects' data as designed; the wind's object being active is what tells.
    bool isWindParticlePlaying = false;
    Engine::Ref<PlayerController> player;
};

} // namespace Quenwick::Velmora::Player
