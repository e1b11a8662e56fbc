// The figure is spent by whichever body touches it first, the runner or not: a figure knocked over by
// the chaser no longer stands in her way.
#include "game/Obstacles/HumanObstacle.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Obstacles/ContactBody.h"
#include "game/Obstacles/RagDoll.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Obstacles {

namespace {

constexpr float RagDollLifetime = 8.0f;

} // namespace

void HumanObstacle::Describe(Engine::TypeBuilder<HumanObstacle>& type) {
    type.Name("HumanObstacle")
        .Field("ragDollPrefab", &HumanObstacle::ragDollPrefab, Engine::Required)
        .Field("shapeTransform", &HumanObstacle::shapeTransform, Engine::Required);
}

void HumanObstacle::OnContactBegin(const Engine::Contact& contact) {
    if (isRagdoll)
        return;
    isRagdoll = true;
    if (ContactBodyObject(contact).CompareLayer(LayerManager::PlayerLayer))
        Managers::LevelManager::Instance()->Player()->HitToLeg(transform());
    Ragdoll();
}

void HumanObstacle::Ragdoll() {
    SpawnRagDoll(*this, ragDollPrefab, *shapeTransform, RagDollLifetime);
    runtime().Destroy(gameObject());
}

} // namespace Quenwick::Velmora::Obstacles
