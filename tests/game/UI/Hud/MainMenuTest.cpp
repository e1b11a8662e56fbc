// The run HUD in the shared level: the level label, the speed as text whatever the device's culture
// and on the speed bar, the progress bar, and a restart that kills every running tween first.
#include "game/UI/MainMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/ui/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/LevelSystem/LevelList.h"
#include "tests/game/Managers/LevelFixture.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace LevelTest {
namespace {

using Quenwick::Velmora::LevelSystem::LevelList;
using ::testing::ElementsAre;

// Slows her by 2.5 units per second in each physics step above the normal speed, so that one step
// after a boost she runs at 37.5.
constexpr float Acceleration = 125.0f;

class HudLevel : public Level {
public:
    explicit HudLevel(int storedIndex = 0) {
        runtime.GetService<Engine::SettingsStore>().SetInt(LevelList::IndexKey, storedIndex);
        // A device that writes decimals with a comma.
        Engine::Culture::Install(runtime, Engine::Culture::FromLocaleName("de_DE.UTF-8"));
        runnerFields = {{"acceleration", Acceleration}};
    }

    std::string Label(const char* widget) {
        return Get<Engine::Text>(std::string("MainMenu/") + widget).text();
    }
    float Fill(const char* widget) {
        return Get<Engine::Image>(std::string("MainMenu/") + widget).fillAmount();
    }
};

TEST(MainMenuTest, ShowsTheOneBasedLevelNumber) {
    for (const auto& [storedIndex, label] : {std::pair{0, "LEVEL 1"}, std::pair{2, "LEVEL 3"}}) {
        HudLevel level(storedIndex);
        level.BuildLevel();
        level.runtime.Frame(Step);
        EXPECT_EQ(level.Label("LevelText"), label);
    }
}

TEST(MainMenuTest, ShowsTheSpeedAsAnInvariantNumberAndOnTheBarFromTheLowestStage) {
    enum class Run { Normal, OneStepAfterABoost, Caught, Finished };
    struct Case {
        const char* name;
        Run run;
        const char* text;
        float bar;
    };
    const Case cases[] = {
        {"normal", Run::Normal, "30", 1.0f / 3},
        {"slowing after a boost", Run::OneStepAfterABoost, "37.5", 17.5f / 30},
        {"caught", Run::Caught, "20", 0.0f},
        {"past the finish", Run::Finished, "0", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudLevel level;
        level.BuildLevel();
        level.Run(0.1f);
        switch (c.run) {
        case Run::Normal:
            break;
        case Run::OneStepAfterABoost:
            level.runner().Boost();
            break;
        case Run::Caught:
            level.runner().CatchByAI(level.runnerTransform().position(), 2.5f);
            break;
        case Run::Finished:
            level.runnerTransform().SetPosition({0, 0, Level::FinishZ});
            level.runner().ReachPostLevel(
                level.Get<Quenwick::Velmor::Environment::PostLevel::FinishLine>("FinishLine"), 0,
                level.Object("Runner"));
            level.Run(1.0f);
            break;
        }
        level.runtime.Frame(Step);
        EXPECT_EQ(level.Label("MoveSpeed"), c.text);
        EXPECT_NEAR(level.Fill("SpeedBar"), c.bar, 1e-6f);
    }
}

TEST(MainMenuTest, FillsTheProgressBarWithEachReportOfTheRunnerClampedToTheBar) {
    HudLevel level;
    level.BuildLevel();
    level.Run(1.0f);
    // Her own report of this frame, the same that the level records.
    EXPECT_GT(level.Fill("ProgressBar"), 0.05f);
    EXPECT_FLOAT_EQ(level.Fill("ProgressBar"), level.manager().CurrentStatistics().progress);

    for (const auto& [progress, fill] :
         {std::pair{-0.5f, 0.0f}, std::pair{0.25f, 0.25f}, std::pair{1.5f, 1.0f}}) {
        level.runner().OnprogressChanged.Raise(progress);
        EXPECT_FLOAT_EQ(level.Fill("ProgressBar"), fill) << progress;
    }
}

TEST(MainMenuTest, ResetGameKillsEveryRunningTweenThenReloadsTheActiveLevel) {
    HudLevel level(1);
    GameTest::TemporaryContent content({"Level1", "Level2"});
    level.WriteLevelScenes(content, {"Level1", "Level2"}, level.LevelObjects());
    content.InstallIn(level.runtime);
    Engine::SceneManager& scenes = Engine::SceneManager::Of(level.runtime);
    scenes.LoadScene("Level2");
    level.runtime.Frame(Step);
    ASSERT_EQ(scenes.activeSceneName(), "Level2");
    level.Run(1.0f);
    bool completed = false;
    Engine::TweenEngine::Of(level.runtime).Float(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] {
        completed = true;
    });
    const Engine::Ref<Quenwick::Velmora::Managers::LevelManager> firstManager(&level.manager());

    // Mid-intro: had the camera's move been completed rather than killed, the level would have started.
    level.Get<MainMenu>("MainMenu").ResetGame();
    EXPECT_EQ(Engine::TweenEngine::Of(level.runtime).ActiveCount(), 0u);
    level.runtime.Frame(Step);
    EXPECT_FALSE(firstManager);
    EXPECT_EQ(scenes.activeSceneName(), "Level2");
    EXPECT_FALSE(completed);
    EXPECT_TRUE(level.AttributionEvents().empty());
    EXPECT_EQ(level.runtime.GetService<Engine::SettingsStore>().GetInt(LevelList::IndexKey), 1);

    // The reloaded level plays its own intro to the end.
    level.Run(3.1f);
    EXPECT_THAT(level.AttributionEvents(), ElementsAre("level_start"));
}

} // namespace
} // namespace LevelTest
