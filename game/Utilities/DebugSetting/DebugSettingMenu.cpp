// DebugSettingMenu: the one-open-menu rule, the scene buttons made from the build, and the menu's
// three buttons.
#include "game/Utilities/DebugSetting/DebugSettingMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Utilities/DebugSetting/CustomSetting.h"

namespace Quenwick::Utilities::DebugSetting {

// Being thread_local, the one-menu rule holds for each thread separately.
thread_local Engine::Ref<DebugSettingMenu> DebugSettingMenu::instance;

void DebugSettingMenu::Describe(Engine::TypeBuilder<DebugSettingMenu>& type) {
    // AddLevelButton uses the copy's button and text label without null tests; the conditions on
    // the template are what allow that.
    type.Name("DebugSettingMenu")
        .Field("customSettings", &DebugSettingMenu::customSettings, Engine::Required)
        .Field("levelSelectorButtonGroup", &DebugSettingMenu::levelSelectorButtonGroup, Engine::Required)
        .Field("levelSelectorButtonTemplate", &DebugSettingMenu::levelSelectorButtonTemplate,
               Engine::Required & Engine::TemplateCarrying<Engine::Button>() &
                   Engine::TemplateCarrying<Engine::Text>(true))
        .Method("ApplySettings", &DebugSettingMenu::ApplySettings)
        .Method("CancelSettings", &DebugSettingMenu::CancelSettings)
        .Method("Reset", &DebugSettingMenu::Reset);
}

void DebugSettingMenu::ApplySettings() {
    // Every group is saved and applied before the menu is destroyed.
    for (const Engine::Ref<CustomSetting>& customSetting : customSettings)
        customSetting->ApplySettings();
    DestroyMenu();
}

void DebugSettingMenu::CancelSettings() {
    DestroyMenu();
}

void DebugSettingMenu::Reset() {
    // The scale is reset before the load, so a slowed game does not carry over into the reloaded
    // scene.
    time().SetTimeScale(1.0f);
    Engine::SceneManager& scenes = Engine::SceneManager::Of(runtime());
    scenes.LoadScene(scenes.activeSceneBuildIndex());
}

void DebugSettingMenu::OnStart() {
    // The older menu is destroyed before this one registers. Its OnDestroyed compares itself with
    // the registered menu, so it cannot clear the newer entry.
    if (instance)
        runtime().Destroy(instance->gameObject());
    instance = this;
    InitializeSettings();
    InitializeLevelSelectorButton();
}

void DebugSettingMenu::OnDestroyed() {
    time().SetTimeScale(1.0f);
    // A menu that a newer one replaced leaves the newer one registered.
    if (instance == this)
        instance.Reset();
}

void DebugSettingMenu::InitializeSettings() {
    // This fills the slider lists that saving walks through, so it has to run before ApplySettings
    // can store anything.
    for (const Engine::Ref<CustomSetting>& customSetting : customSettings)
        customSetting->InitializeVariables();
}

void DebugSettingMenu::InitializeLevelSelectorButton() {
    const int sceneCount = Engine::SceneManager::Of(runtime()).sceneCount();
    for (int buildIndex = 0; buildIndex < sceneCount; ++buildIndex)
        AddLevelButton(buildIndex);
}

void DebugSettingMenu::AddLevelButton(int buildIndex) {
    Engine::GameObject& copy =
        Engine::Instantiate(*levelSelectorButtonTemplate, &levelSelectorButtonGroup->gameObject());
    // Whatever the template binds to a click goes: the copy's one click loads its scene.
    Engine::Button& button = *copy.GetComponent<Engine::Button>();
    button.RemoveAllListeners();
    // The click captures the scene manager and the index, not the menu, so it does not depend on
    // the menu's state.
    button.onClick.Subscribe(Engine::Delegate<>::Callable(
        [&scenes = Engine::SceneManager::Of(runtime()), buildIndex] { scenes.LoadScene(buildIndex); }));
    copy.GetComponentInChildren<Engine::Text>()->SetText(NameFromIndex(buildIndex));
}

std::string DebugSettingMenu::NameFromIndex(int BuildIndex) {
    // A static method has no component to ask for its runtime, so it takes the current one.
    const std::string path = Engine::SceneManager::Of(Engine::Runtime::Current()).ScenePath(BuildIndex);
    // Without a slash rfind returns npos, and adding 1 wraps to 0, which keeps the whole path.
    const std::string fileName = path.substr(path.rfind('/') + 1);
    // Only the last extension goes: "Level 1.2.json" gives "Level 1.2", and a name without a dot
    // stays whole.
    return fileName.substr(0, fileName.rfind('.'));
}

void DebugSettingMenu::DestroyMenu() {
    runtime().Destroy(gameObject());
}

} // namespace Quenwick::Utilities::DebugSetting
