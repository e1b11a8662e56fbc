// The jump trigger takes the runner from the collider that entered it, whose object carries her
// controller, and keeps no state: every entry is another jump.
#include "game/Obstacles/JumpTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"
#include "game/Player/PlayerController.h"

void JumpTrigger::Describe(Engine::TypeBuilder<JumpTrigger>& type) {
    type.Name("JumpTrigger");
}

void JumpTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    other.gameObject().GetComponent<Quenwick::Velmora::Player::PlayerController>()->Jump();
}
