// The lose screen as a caught level opens it, in a build of three levels loaded through the scene
// manager: the stored coin balance, the retry that appears after a second and reloads the same
// level, and the skip that advances the stored level once and then rests for three seconds.
#include "game/UI/LoseMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Utilities/ResourceManagers/ResourceKeys.h"
#include "tests/game/Managers/LevelFixture.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace LevelTest {
namespace {

using Quenwick::Utilities::ResourceManagers::ResourceKeys;
using Quenwick::Velmora::LevelSystem::LevelList;

const std::vector<std::string> Levels = {"Level1", "Level2", "Level3"};

class LostLevel : public Level {
public:
    // The level at `storedIndex` is loaded and lost; the lose screen has started when this returns.
    // `levelList`, when given, replaces the list of the three levels.
    explicit LostLevel(int storedIndex, std::optional<int> storedBalance = std::nullopt,
                       const std::vector<std::string>& levelList = Levels)
        : content(Levels) {
        Engine::SettingsStore& settings = store();
        settings.SetInt(LevelList::IndexKey, storedIndex);
        if (storedBalance)
            settings.SetInt(ResourceKeys::Coin, *storedBalance);
        WriteLevelScenes(content, Levels, LevelObjects());
        if (levelList != Levels) {
            json levels = json::array();
            for (const std::string& name : levelList)
                levels.push_back({{"levelName", name}});
            content.Write("Resources/ScriptableObjects/Levels.json",
                          json{{"type", "LevelList"}, {"fields", {{"levels", levels}}}}.dump());
        }
        content.InstallIn(runtime);
        scenes().LoadScene(Levels[static_cast<std::size_t>(storedIndex)]);
        runtime.Frame(Step);
        Run(4.0f);
        manager().FollowerAICatchPlayer(runnerTransform().position(), 2.5f);
        Run(4.5f);
        EXPECT_EQ(Count<LoseMenu>(), 1);
        runtime.Frame(Step);
    }

    Engine::SceneManager& scenes() { return Engine::SceneManager::Of(runtime); }
    Engine::SettingsStore& store() { return runtime.GetService<Engine::SettingsStore>(); }
    int storedIndex() { return store().GetInt(LevelList::IndexKey); }
    Engine::Button& button(const char* name) { return Get<Engine::Button>(std::string("LoseMenu/") + name); }
    bool retryShown() { return Object("LoseMenu/RetryButton").activeSelf(); }

    GameTest::TemporaryContent content;
};

TEST(LoseMenuTest, ShowsTheStoredCoinBalance) {
    for (const auto& [stored, shown] :
         {std::pair{std::optional<int>{}, "0"}, std::pair{std::optional<int>{500}, "500"}}) {
        LostLevel level(0, stored);
        EXPECT_EQ(level.Get<Engine::RichText>("LoseMenu/ScoreText").text(), shown);
    }
}

TEST(LoseMenuTest, RetryAppearsAfterOneRealSecondAndReloadsTheSameLevelLeavingTheStoredIndex) {
    LostLevel level(2);
    // The game may be paused behind the screen; the button comes all the same.
    level.runtime.time().SetTimeScale(0.0f);
    EXPECT_FALSE(level.retryShown());
    level.Run(1.0f - 2 * Step);
    EXPECT_FALSE(level.retryShown());
    level.Run(2 * Step);
    ASSERT_TRUE(level.retryShown());
    level.runtime.time().SetTimeScale(1.0f);
    const Engine::Ref<LoseMenu> menu(&level.Get<LoseMenu>("LoseMenu"));

    level.button("RetryButton").Click();
    level.runtime.Frame(Step);
    EXPECT_FALSE(menu);
    EXPECT_EQ(level.scenes().activeSceneName(), "Level3");
    EXPECT_EQ(level.Count<LoseMenu>(), 0);
    EXPECT_EQ(level.storedIndex(), 2);
}

TEST(LoseMenuTest, SkipAdvancesTheStoredLevelOnceAndLoadsIt) {
    LostLevel level(0);
    level.button("SkipButton").Click();
    level.button("SkipButton").Click();
    EXPECT_EQ(level.storedIndex(), 1);
    level.runtime.Frame(Step);
    EXPECT_EQ(level.scenes().activeSceneName(), "Level2");
    EXPECT_EQ(level.storedIndex(), 1);
}

TEST(LoseMenuTest, SkipRestsForThreeRealSecondsAfterAPress) {
    // The next level of the list is not in the build, so the screen stays to be pressed again.
    LostLevel level(0, std::nullopt, {"Level1", "Missing", "Level2"});
    level.button("SkipButton").Click();
    EXPECT_EQ(level.storedIndex(), 1);
    EXPECT_FALSE(level.button("SkipButton").interactable());

    level.Run(3.0f - 2 * Step);
    level.button("SkipButton").Click();
    EXPECT_EQ(level.storedIndex(), 1);
    level.Run(2 * Step);
    EXPECT_TRUE(level.button("SkipButton").interactable());
    level.button("SkipButton").Click();
    EXPECT_EQ(level.storedIndex(), 2);
}

} // namespace
} // namespace LevelTest
