// Data: what the hugger fat men of a level share, set up once by designers: the ragdoll that replaces
// a knocked-over fat man, and the names of the animator parameters that every fat man's animator
// declares.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Template;
} // namespace Engine

namespace Quenwick::Velmora::FatMan {

class Data : public Engine::DataAsset {
public:
    // The hug parameters and its length belong to the animator set-up of a hug that no fat man
    // starts yet; they are named here with the others so that the set-up has one source.
    static constexpr int HuggingId = Engine::Animator::Hash("Hugging");
    static constexpr int IsHuggingId = Engine::Animator::Hash("IsHugging");
    static constexpr int TacklingId = Engine::Animator::Hash("Tackling");
    static constexpr int PushingId = Engine::Animator::Hash("Pushing");
    static constexpr int IsLeftId = Engine::Animator::Hash("IsLeft");
    static constexpr int AnimationRandomNumberId = Engine::Animator::Hash("RandomNumber");
    static constexpr int AnimationSpeedId = Engine::Animator::Hash("Speed");
    // Seconds.
    static constexpr float HugDuration = 2.0f;

    static void Describe(Engine::AssetBuilder<Data>& asset);

    // Empty only in content that skipped the check.
    const Engine::Ref<Engine::Template>& RagDollPrefab() const { return ragDollPrefab; }

private:
    Engine::Ref<Engine::Template> ragDollPrefab;
};

} // namespace Quenwick::Velmora::FatMan
