// Data: what the spankers of a level share, set up once by designers: the ragdoll that replaces a
// knocked-over spanker, the hit effect spawned on whoever is spanked, and the names of the animator
// parameters and the sound key every spanker uses.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Template;
} // namespace Engine

namespace Quenwick::Velmora::Spanker {

class Data : public Engine::DataAsset {
public:
    static constexpr int SpankAnimationId = Engine::Animator::Hash("Spank");
    static constexpr int IsSpankingAnimationId = Engine::Animator::Hash("IsSpanking");
    static constexpr int IsSpankLeftAnimationId = Engine::Animator::Hash("IsSpankLeft");
    static constexpr int SpankAnimationSpeedId = Engine::Animator::Hash("speed");
    static constexpr int AnimationRandomNumberId = Engine::Animator::Hash("Rand");
    static constexpr const char* SpankAudioKey = "spank";

    static void Describe(Engine::AssetBuilder<Data>& asset);

    // Empty only in content that skipped the check, or once the template has been destroyed.
    const Engine::Ref<Engine::Template>& RagDollPrefab() const { return ragDollPrefab; }
    const Engine::Ref<Engine::Template>& SpankParticle() const { return spankParticle; }

private:
    Engine::Ref<Engine::Template> ragDollPrefab;
    Engine::Ref<Engine::Template> spankParticle;
    // Kept with the asset's designer values but read by nothing: a spank boosts by the runner's own
    // next stage.
    float spankBoost = 0.0f;
};

} // namespace Quenwick::Velmora::Spanker
