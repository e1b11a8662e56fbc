// A build of five scenes whose second holds a debug menu written by the test, loaded through the real
// scene manager so that designer field names, the scene buttons and the reload are exercised as on a
// device. ProbeSetting is a group made for tests: one slider per group that records what was stored
// each time the group was told to update.
#pragma once

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Culture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/Utilities/DebugSetting/CustomSetting.h"
#include "game/Utilities/DebugSetting/DebugSettingMenu.h"
#include "game/Utilities/DebugSetting/DebugSettingTypes.h"
#include "game/Utilities/DebugSetting/SliderSetting.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace DebugSettingTest {

using nlohmann::json;
using Quenwick::Utilities::DebugSetting::CustomSetting;
using Quenwick::Utilities::DebugSetting::DebugSettingMenu;
using Quenwick::Utilities::DebugSetting::SliderSetting;

// One slider over 0..50 with default 20, stored under `key`.
class ProbeSetting : public CustomSetting {
public:
    static void Describe(Engine::TypeBuilder<ProbeSetting>& type) {
        type.Name("ProbeSetting").Field("slider", &ProbeSetting::slider).Field("key", &ProbeSetting::key);
    }
    void InitializeVariables() override {
        sliderSettings.emplace_back(&slider->Initialize(0.0f, 50.0f, key, 20.0f));
    }
    void UpdateVariable() override { storedAtUpdate.push_back(slider->StoredValue()); }

    std::vector<float> storedAtUpdate;
    Engine::Ref<SliderSetting> slider;
    std::string key;
};

// The build, in build order; the menu scene is index 1. Folders and dots in the paths try the rule
// that names a button.
inline const std::vector<std::string> ScenePaths = {"Scenes/Boot.json", "Scenes/Debug.json",
                                                    "Scenes/Levels/Level 1.json",
                                                    "Scenes/Levels/v1.2/Level 2.final.json", "Level 3.json"};
inline const std::vector<std::string> SceneButtonNames = {"Boot", "Debug", "Level 1", "Level 2.final",
                                                          "Level 3"};
constexpr int MenuScene = 1;

// A slider setting at `path` with its title, input field and a 0..1 slider as children.
inline json SliderObject(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return {
        {"name", name},
        {"components",
         {{{"type", "SliderSetting"},
           {"fields",
            {{"titleText", {{"object", path + "/Title"}}},
             {"input", {{"object", path + "/Input"}}},
             {"slider", {{"object", path + "/Bar"}}}}}}}},
        {"children",
         {{{"name", "Title"}, {"components", {{{"type", "Text"}}}}},
          {{"name", "Input"}, {"components", {{{"type", "InputField"}}}}},
          {{"name", "Bar"},
           {"components", {{{"type", "Slider"}, {"fields", {{"minValue", 0.0f}, {"maxValue", 1.0f}}}}}}}}}};
}

// The path of group `group` of the menu `menu`.
inline std::string GroupPath(const std::string& menu, const std::string& group) {
    return menu + "/Groups/" + group;
}

// A probe group of the menu `menu`, whose one slider is stored under the group's name.
inline json ProbeGroup(const std::string& menu, const std::string& key) {
    const std::string path = GroupPath(menu, key);
    return {{"name", key},
            {"components",
             {{{"type", "ProbeSetting"},
               {"fields", {{"slider", {{"object", path + "/Slider"}}}, {"key", key}}}}}},
            {"children", {SliderObject(path + "/Slider")}}};
}

// A root menu object called `name` with `groups` (object descriptions) as its setting groups, in order.
inline json MenuWithGroups(const std::string& name, const json& groups) {
    json groupRefs = json::array();
    for (const json& group : groups)
        groupRefs.push_back({{"object", GroupPath(name, group.at("name").get<std::string>())}});
    return {{"name", name},
            {"components",
             {{{"type", "DebugSettingMenu"},
               {"fields",
                {{"customSettings", groupRefs},
                 {"levelSelectorButtonGroup", {{"object", name + "/Levels"}}},
                 {"levelSelectorButtonTemplate", {{"asset", "Resources/UI/LevelButton.json"}}}}}}}},
            {"children", {{{"name", "Levels"}}, {{"name", "Groups"}, {"children", groups}}}}};
}

// A root menu object called `name` with a probe group per key, in order.
inline json MenuObject(const std::string& name, const std::vector<std::string>& keys) {
    json groups = json::array();
    for (const std::string& key : keys)
        groups.push_back(ProbeGroup(name, key));
    return MenuWithGroups(name, groups);
}

class MenuBuild {
public:
    MenuBuild() {
        runtime.log().AddSink(logged);
        Engine::RegisterUiTypes(runtime.types());
        Quenwick::Utilities::DebugSetting::RegisterDebugSettingTypes(runtime.types());
        runtime.types().Register<ProbeSetting>();
        WriteBuild();
        content.InstallIn(runtime);
        store = &runtime.AddService(Engine::SettingsStore::InMemory());
    }

    // Writes the menu scene with `objects` as its roots, loads it and runs one frame, so that every
    // menu of it has started.
    void Open(const json& objects) {
        content.Write(ScenePaths[MenuScene], json{{"objects", objects}}.dump());
        Reload();
    }
    void Reload() {
        ASSERT_TRUE(scenes().LoadScene(MenuScene));
        runtime.Frame(Frame);
        runtime.Frame(Frame);
        for (const Engine::CaptureSink::Entry& entry : logged->Entries())
            EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.text;
    }

    Engine::SceneManager& scenes() { return Engine::SceneManager::Of(runtime); }
    // The object at a slash-separated path from a root of the active scene, or nullptr.
    Engine::GameObject* Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        Engine::GameObject* root = runtime.activeScene().FindRoot(path.substr(0, slash));
        if (root == nullptr || slash == std::string::npos)
            return root;
        Engine::Transform* found = root->transform().Find(path.substr(slash + 1));
        return found == nullptr ? nullptr : &found->gameObject();
    }
    template <typename T>
    T& Get(const std::string& path) {
        Engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << "no object " << path;
        T* component = object->GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    // What a slider of a probe group shows and where its bar sits.
    const std::string& Shown(const std::string& sliderPath) {
        return Get<Engine::InputField>(sliderPath + "/Input").text();
    }
    Engine::Slider& Bar(const std::string& sliderPath) { return Get<Engine::Slider>(sliderPath + "/Bar"); }

    static constexpr float Frame = 1.0f / 60;

    // Declared first: the runtime goes before the files it read.
    GameTest::TemporaryContent content;
    Engine::Runtime runtime;
    Engine::SettingsStore* store = nullptr;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();

private:
    void WriteBuild() {
        json build = json::array();
        for (const std::string& path : ScenePaths) {
            build.push_back(path);
            content.Write(path, R"({"objects": []})");
        }
        content.Write("build.json", json{{"scenes", build}}.dump());
        content.Write("Resources/UI/LevelButton.json",
                      json{{"template",
                            {{"name", "LevelButton"},
                             {"components", {{{"type", "Button"}}}},
                             {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}}}}
                          .dump());
    }
};

} // namespace DebugSettingTest
