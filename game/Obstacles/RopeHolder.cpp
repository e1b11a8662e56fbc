// The pull is the default state of every holder's and the rope's animator, so holding them still is
// a matter of keeping the animators disabled until the runner arrives.
#include "game/Obstacles/RopeHolder.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"

namespace Quenwick::Velmora::Obstacles {

void RopeHolder::Describe(Engine::TypeBuilder<RopeHolder>& type) {
    type.Name("RopeHolder")
        .Field("stringHoldersAnimator", &RopeHolder::stringHoldersAnimator, Engine::Required)
        .Field("stringAnimator", &RopeHolder::stringAnimator, Engine::Required)
        .Method("PullString", &RopeHolder::PullString);
}

void RopeHolder::ReleaseRope() {
    stringAnimator->SetTrigger("Release");
    for (const Engine::Ref<Engine::Animator>& holder : stringHoldersAnimator)
        holder->SetTrigger("Release");
}

void RopeHolder::PullString() {
    SetAnimatorsEnabled(true);
}

void RopeHolder::OnStart() {
    SetAnimatorsEnabled(false);
}

void RopeHolder::OnTriggerEnter(Engine::Collider& other) {
    if (isStringPulled || !other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    isStringPulled = true;
    PullString();
}

// The holders first, then the rope, so that the rope never moves ahead of the hands that pull it.
void RopeHolder::SetAnimatorsEnabled(bool enabled) {
    for (const Engine::Ref<Engine::Animator>& holder : stringHoldersAnimator)
        holder->SetEnabled(enabled);
    stringAnimator->SetEnabled(enabled);
}

} // namespace Quenwick::Velmora::Obstacles
