// The debug menu in a loaded scene: a button per scene of the build that loads it and does nothing
// else, apply saving and updating every group, cancel and reset, and one open menu at a time.
#include "game/Utilities/DebugSetting/DebugSettingMenu.h"

#include "engine/ui/Button.h"
#include "tests/game/Utilities/DebugSetting/DebugSettingFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace DebugSettingTest {
namespace {

using Engine::LogLevel;

// The name on a button is the last part of the scene's path without its final extension, so
// "Scenes/Levels/v1.2/Level 2.final.json" gives "Level 2.final": the folder's dot is ignored and
// only ".json" is cut.
TEST(DebugSettingMenuTest, MakesOneButtonPerSceneInBuildOrderNamedFromItsPath) {
    MenuBuild build;
    build.Open(json::array({MenuObject("Menu", {})}));

    Engine::GameObject& levels = *build.Find("Menu/Levels");
    // An assertion rather than an expectation, since the loop below indexes the children by scene
    // and would run past the end if there were fewer.
    ASSERT_EQ(levels.childCount(), SceneButtonNames.size());
    for (std::size_t i = 0; i < SceneButtonNames.size(); ++i)
        EXPECT_EQ(levels.GetChild(i).GetComponentInChildren<Engine::Text>()->text(), SceneButtonNames[i])
            << i;
}

// Counts the clicks that a button template's own binding sends it.
class ClickCounter : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ClickCounter>& type) {
        // The method has to be registered under its name because the template's onClick refers to
        // it as the string "Count".
        type.Name("ClickCounter").Method("Count", &ClickCounter::Count);
    }
    void Count() { ++count; }
    int count = 0;
};

TEST(DebugSettingMenuTest, EachButtonLoadsItsOwnSceneAndNothingElseTheTemplateBound) {
    // Each index gets a build of its own, because a click replaces the scene that holds the
    // buttons.
    for (int buildIndex = 0; buildIndex < static_cast<int>(ScenePaths.size()); ++buildIndex) {
        MenuBuild build;
        // Registered before Open, since the template written next names this type.
        build.runtime.types().Register<ClickCounter>();
        // Replaces the plain template that the MenuBuild constructor wrote. This one carries a
        // binding of its own, from the button's click to the counter on the same object.
        build.content.Write(
            "Resources/UI/LevelButton.json",
            json{{"template",
                  {{"name", "LevelButton"},
                   {"components",
                    {{{"type", "Button"},
                      {"fields",
                       {{"onClick", {{{"target", {{"object", "LevelButton"}}}, {"method", "Count"}}}}}}},
                     {{"type", "ClickCounter"}}}},
                   {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}}}}
                .dump());
        build.Open(json::array({MenuObject("Menu", {})}));
        Engine::GameObject& button = build.Find("Menu/Levels")->GetChild(buildIndex);
        button.GetComponent<Engine::Button>()->Click();
        // Read before the next frame: the click has only asked for the load, so the button still
        // exists here. Zero shows that the template's binding was dropped from the copy.
        EXPECT_EQ(button.GetComponent<ClickCounter>()->count, 0);
        build.runtime.Frame(MenuBuild::Frame);
        EXPECT_EQ(build.scenes().activeSceneBuildIndex(), buildIndex);
    }
}

// One group is changed through its bar and the other through its field, so both ways of editing
// must reach the store. Half of the width 50 is 25.
TEST(DebugSettingMenuTest, ApplySavesThenUpdatesEveryGroupInOrderAndCloses) {
    MenuBuild build;
    build.Open(json::array({MenuObject("Menu", {"A", "B"})}));
    build.Bar("Menu/Groups/A/Slider").DragTo(0.5f);
    build.Get<Engine::InputField>("Menu/Groups/B/Slider/Input").Type("7");

    // Taken before applying and read before the next frame, as the menu and its groups are gone
    // once that frame has run.
    const ProbeSetting& a = build.Get<ProbeSetting>("Menu/Groups/A");
    const ProbeSetting& b = build.Get<ProbeSetting>("Menu/Groups/B");

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    EXPECT_EQ(build.store->GetFloat("A"), 25.0f);
    EXPECT_EQ(build.store->GetFloat("B"), 7.0f);
    // Exactly one entry means one update per group, and its value shows that the new number was
    // already in the store when the update ran.
    EXPECT_EQ(a.storedAtUpdate, std::vector<float>{25.0f});
    EXPECT_EQ(b.storedAtUpdate, std::vector<float>{7.0f});
    build.runtime.Frame(MenuBuild::Frame);
    EXPECT_EQ(build.Find("Menu"), nullptr);
}

TEST(DebugSettingMenuTest, ApplyWithoutAChangeStoresTheValuesAsTheyWereStoredAndShown) {
    // Values that a position times the range's width (50) gives back only up to rounding.
    const std::pair<std::string, float> stored[] = {{"A", 6.9f}, {"B", 7.3f}, {"C", 13.1f}};
    MenuBuild build;
    // Stored before Open, because the sliders read the store while the menu starts.
    for (const auto& [key, value] : stored)
        build.store->SetFloat(key, value);
    build.Open(json::array({MenuObject("Menu", {"A", "B", "C"})}));
    for (const auto& [key, value] : stored)
        EXPECT_EQ(build.Shown("Menu/Groups/" + key + "/Slider"), fmt::format("{}", value)) << key;

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    // Compared exactly on purpose. Saving 6.9 as its bar position times 50 could change the last
    // bits, so the number has to come from the field's text.
    for (const auto& [key, value] : stored)
        EXPECT_EQ(build.store->GetFloat(key), value) << key;
}

// A text that is no number costs only its own slider its save, and every group is still updated.
TEST(DebugSettingMenuTest, ApplyStoresTheOtherSlidersWhenOneHoldsNoNumber) {
    MenuBuild build;
    build.Open(json::array({MenuObject("Menu", {"A", "B"})}));
    build.Get<Engine::InputField>("Menu/Groups/A/Slider/Input").Type("twenty");
    build.Get<Engine::InputField>("Menu/Groups/B/Slider/Input").Type("7");

    const ProbeSetting& a = build.Get<ProbeSetting>("Menu/Groups/A");

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    EXPECT_FALSE(build.store->HasKey("A"));
    EXPECT_TRUE(build.logged->Contains(LogLevel::Warning, "Slider \"A\""));
    EXPECT_EQ(build.store->GetFloat("B"), 7.0f);
    // Nothing was ever stored under "A", so the update sees the slider's default of 20.
    EXPECT_EQ(a.storedAtUpdate, std::vector<float>{20.0f});
}

// "A" has a stored value and "B" has none, which covers both sources of the value shown on
// reopening: the store and the default.
TEST(DebugSettingMenuTest, CancelStoresNothingAndReopeningShowsTheStoredValues) {
    MenuBuild build;
    build.store->SetFloat("A", 10.0f);
    build.Open(json::array({MenuObject("Menu", {"A", "B"})}));
    build.Bar("Menu/Groups/A/Slider").DragTo(0.9f);
    build.Bar("Menu/Groups/B/Slider").DragTo(0.9f);

    build.Get<DebugSettingMenu>("Menu").CancelSettings();
    build.runtime.Frame(MenuBuild::Frame);

    EXPECT_EQ(build.Find("Menu"), nullptr);
    EXPECT_EQ(build.store->GetFloat("A"), 10.0f);
    EXPECT_FALSE(build.store->HasKey("B"));
    // Loads the same scene file again in the same runtime, so the settings store is kept while the
    // menu is built anew.
    build.Reload();
    EXPECT_EQ(build.Shown("Menu/Groups/A/Slider"), "10");
    EXPECT_EQ(build.Shown("Menu/Groups/B/Slider"), "20");
}

TEST(DebugSettingMenuTest, ResetReloadsTheActiveSceneAtTimeScaleOne) {
    MenuBuild build;
    build.Open(json::array({MenuObject("Menu", {"A"})}));
    // Kept only to compare addresses after the reload; it must not be dereferenced then.
    const Engine::GameObject* before = build.Find("Menu");
    build.runtime.time().SetTimeScale(0.0f);

    // Sets the time scale at once, but the scene is loaded in the next frame.
    build.Get<DebugSettingMenu>("Menu").Reset();
    EXPECT_EQ(build.runtime.time().timeScale(), 1.0f);
    // Slowed again before the load, as a game may: the reload itself must restore time.
    build.runtime.time().SetTimeScale(0.25f);
    build.runtime.Frame(MenuBuild::Frame);

    EXPECT_EQ(build.scenes().activeSceneBuildIndex(), MenuScene);
    EXPECT_NE(build.Find("Menu"), before);
    EXPECT_EQ(build.runtime.time().timeScale(), 1.0f);
}

TEST(DebugSettingMenuTest, ANewerMenuClosesTheOpenOne) {
    MenuBuild build;
    // Roots start in the order listed, so "New" starts while "Old" is open. Open runs enough
    // frames for the closed menu's object to be gone.
    build.Open(json::array({MenuObject("Old", {"A"}), MenuObject("New", {"B"})}));

    EXPECT_EQ(build.Find("Old"), nullptr);
    ASSERT_NE(build.Find("New"), nullptr);
    EXPECT_EQ(build.Find("New/Levels")->childCount(), ScenePaths.size());
}

} // namespace
} // namespace DebugSettingTest
