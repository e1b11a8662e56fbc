// A released rope lies slack, so only the first runner or chaser contact does anything; contacts of
// other layers neither release it nor use it up.
#include "game/Obstacles/Rope.h"

#include "engine/core/GameObject.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Obstacles/ContactBody.h"
#include "game/Obstacles/RopeHolder.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Obstacles {

void Rope::Describe(Engine::TypeBuilder<Rope>& type) {
    type.Name("Rope").Field("ropeHolder", &Rope::ropeHolder, Engine::Required);
}

void Rope::OnContactBegin(const Engine::Contact& contact) {
    if (isRopeReleased)
        return;
    const Engine::GameObject& other = ContactBodyObject(contact);
    if (other.CompareLayer(LayerManager::PlayerLayer)) {
        Release();
        Managers::LevelManager::Instance()->Player()->HitToLeg(transform());
    } else if (other.CompareLayer(LayerManager::FollowerAILayer)) {
        Release();
    }
}

void Rope::Release() {
    ropeHolder->ReleaseRope();
    isRopeReleased = true;
}

} // namespace Quenwick::Velmora::Obstacles
