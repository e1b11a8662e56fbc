// DebugSettingMenu: the developers' menu on a device, for tuning stored values and jumping to any
// scene of the build. It shows the setting groups it is given and one button per scene; at most one
// menu is open at a time, and a menu opened later closes the one before it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Quenwick::Utilities::DebugSetting {

class CustomSetting;

class DebugSettingMenu : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugSettingMenu>& type);

    // Bound to the menu's buttons. Apply saves and applies every group, in order, then closes the
    // menu; cancel closes it and stores nothing; reset reloads the active scene at time scale 1.
    void ApplySettings();
    void CancelSettings();
    void Reset();

    void OnStart() override;
    // Sets the time scale back to 1, which the game may have slowed while the menu was open.
    void OnDestroyed() override;

private:
    void InitializeSettings();
    void InitializeLevelSelectorButton();
    void AddLevelButton(int buildIndex);
    // "a/b/Level 3.json" gives "Level 3".
    static std::string NameFromIndex(int BuildIndex);
    void DestroyMenu();

    static thread_local Engine::Ref<DebugSettingMenu> instance;

    std::vector<Engine::Ref<CustomSetting>> customSettings;
    // The container of the scene buttons, each a copy of levelSelectorButtonTemplate.
    Engine::Ref<Engine::Transform> levelSelectorButtonGroup;
    // A template rather than a button under the group, because the engine copies templates and not
    // scene objects: a scene object keeps no description to be copied from. Its first text label
    // shows the scene's name.
    Engine::Ref<Engine::Template> levelSelectorButtonTemplate;
};

} // namespace Quenwick::Utilities::DebugSetting
