// The cup's breathing runs on real time so that it keeps pulsing while the game is paused.
#include "game/Environment/CoffeeCup.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenEngine.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/PlayerController.h"
#include "game/Utilities/Sound/SoundManager.h"

namespace Project::Code::Script::Environment {

namespace {

// Pulses the cup's scale in an endless loop and, when the runner touches it, boosts her, plays a
// sip and destroys the cup. The loop starts in OnStart and must be killed in OnDestroyed, because
// nothing else ends it.
constexpr float BreathScale = 1.25f;
constexpr float BreathHalfSeconds = 0.75f;

} // namespace

void CoffeeCup::Describe(Engine::TypeBuilder<CoffeeCup>& type) {
    type.Name("CoffeeCup");
}

void CoffeeCup::OnStart() {
    ResizeCup();
}

void CoffeeCup::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        return;
    auto& runner = *Quenwick::Velmora::Managers::LevelManager::Instance()->Player();
    // Named so that it lives through the boost and the destroy call; an unnamed temporary would
    // end on this line.
    const Quenwick::Velmora::Managers::LevelRecord::Cause cause(runtime(), "cup", gameObject());
    runner.Boost();
    runner.PlayBoostEffect();
    Quenwick::Utilities::Sound::SoundManager::Instance()->PlaySound("coffee_sip", 0);
    runtime().Destroy(gameObject());
}

void CoffeeCup::OnDestroyed() {
    breathing.Kill();
}

// One pulse takes 1.5 seconds, 0.75 up to 1.25 and 0.75 back. Both scales are absolute, so a cup
// placed at another size still returns to 1.0.
void CoffeeCup::ResizeCup() {
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    breathing = tweens.NewSequence();
    breathing.Append(tweens.Scale(transform(), Engine::Vector3(BreathScale), BreathHalfSeconds))
        .Append(tweens.Scale(transform(), Engine::Vector3(1.0f), BreathHalfSeconds))
        .SetLoops(-1)
        .SetUpdate(Engine::UpdateMode::Unscaled);
}

} // namespace Project::Code::Script::Environment
