// A gate acts on the runner's first pass only; other colliders pass through without using it up.
#include "game/Environment/Gate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Environment {

// Changes the runner's speed stage and plays the matching effect when she enters, with `mode`
// choosing the direction. The layer test and `isPlayerEntered` together let one entry through.
void Gate::Describe(Engine::TypeBuilder<Gate>& type) {
    type.Name("Gate").Field("mode", &Gate::mode);
}

void Gate::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareLayer(LayerManager::PlayerLayer) || isPlayerEntered)
        return;
    // Set before the boost, so a second collider of hers, or a later entry, finds the gate used
    // up.
    isPlayerEntered = true;
    Player::PlayerController& runner = *Managers::LevelManager::Instance()->Player();
    const Managers::LevelRecord::Cause cause(runtime(), "gate", gameObject());
    if (mode == Mode::Negative) {
        runner.DeBoost();
        runner.PlayDeBoostEffect();
    } else {
        runner.Boost();
        runner.PlayBoostEffect();
    }
}

} // namespace Quenwick::Velmora::Environment
