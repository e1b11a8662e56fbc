// The lose screen's balance label and its two ways out. Its pauses run in real time, so that the
// buttons come on time also while the game is paused.
#include "game/UI/LoseMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelRecord.h"
#include "game/Utilities/ResourceManagers/ResourceKeys.h"

namespace {

using Quenwick::Utilities::ResourceManagers::ResourceKeys;
using Quenwick::Velmora::Managers::LevelFact;
using Quenwick::Velmora::Managers::LevelRecord;

// Seconds from OnStart until the retry button is switched on.
constexpr float RetryDelay = 1.0f;
constexpr float SkipPause = 3.0f;

} // namespace

// OnStart uses scoreText and skipButton without a null check, so both must stay Required;
// networkErrorText may be empty because no method here touches it.
void LoseMenu::Describe(Engine::TypeBuilder<LoseMenu>& type) {
    type.Name("LoseMenu")
        .Field("scoreText", &LoseMenu::scoreText, Engine::Required)
        .Field("retryButton", &LoseMenu::retryButton, Engine::Required)
        .Field("skipButton", &LoseMenu::skipButton, Engine::Required)
        .Field("networkErrorText", &LoseMenu::networkErrorText)
        .Method("Retry", &LoseMenu::Retry)
        .Method("DestroyMenu", &LoseMenu::DestroyMenu);
}

// The retry is reported before the load is requested, while the failed level is still the active
// scene whose build index is reloaded.
void LoseMenu::Retry() {
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::Retry});
    Engine::SceneManager& scenes = Engine::SceneManager::Of(runtime());
    scenes.LoadScene(scenes.activeSceneBuildIndex());
}

void LoseMenu::DestroyMenu() {
    runtime().Destroy(gameObject());
}

void LoseMenu::OnCreate() {
    LevelRecord::Tell(runtime(),
                      {.kind = LevelFact::Kind::ScreenOpen, .subject = &gameObject(), .screen = "lose"});
}

void LoseMenu::OnStart() {
    const Engine::SettingsStore& store = runtime().GetService<Engine::SettingsStore>();
    // The balance is read once, so a later change does not show; with nothing stored the label
    // reads "0".
    scoreText->SetText(std::to_string(store.GetInt(ResourceKeys::Coin, 0)));
    // The button lives in the menu, so it is gone whenever the call could find the menu gone.
    Engine::Ref<Engine::GameObject> retry = retryButton;
    // This only switches the button on, so the wait shows only if the menu's template has it
    // inactive.
    Engine::TweenEngine::Of(runtime()).DelayedCall(
        RetryDelay,
        [retry] {
            if (retry)
                retry->SetActive(true);
        },
        true);
    skipButton->onClick += Engine::Delegate<>::Bind<&LoseMenu::OnSkipLevelButtonClick>(this);
}

// Each SkipLevel call advances the stored index, so the button is locked for SkipPause seconds:
// without that, two quick clicks at index 5 would leave 7 stored, not 6.
void LoseMenu::OnSkipLevelButtonClick() {
    SkipLevel();
    // Relies on the menu still existing after LoadScene returns.
    skipButton->SetInteractable(false);
    Engine::Ref<Engine::Button> skip = skipButton;
    Engine::TweenEngine::Of(runtime()).DelayedCall(
        SkipPause,
        [skip] {
            // Empty once the new scene has replaced the menu; otherwise skipping becomes possible
            // again.
            if (skip)
                skip->SetInteractable(true);
        },
        true);
}

void LoseMenu::SkipLevel() {
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::Skip});
    // The advanced index is itself the scene to load.
    Engine::SceneManager::Of(runtime()).LoadScene(
        Quenwick::Velmora::LevelSystem::LevelList::Instance().IncreaseLevelIndex());
}
