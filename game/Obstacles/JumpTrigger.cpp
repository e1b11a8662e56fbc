// The jump trigger takes the runner from the collider that entered it, through its parents, and keeps
// no state: every entry is another jump.
#include "game/Obstacles/JumpTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"
#include "game/Player/PlayerController.h"

void JumpTrigger::Describe(Engine::TypeBuilder<JumpTrigger>& type) {
    type.Name("JumpTrigger");
}

void JumpTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    // Any collider of her body may come in, on her own object or on one of its children.
    auto* runner = other.GetComponentInParent<Quenwick::Velmora::Player::PlayerController>();
    if (runner == nullptr) {
        log().Warning("{}: {} is on the player layer but belongs to no runner; nobody jumps",
                      gameObject().path(), other.gameObject().path());
        return;
    }
    runner->Jump();
}
