// A whole win, with nothing driven by hand but the claim: the game starts in its boot scene, the
// runner runs the first level by herself through the gate and the finish, the show and the win
// screen follow, the claim flies the coins and loads the next level. The stored progress lives in a
// settings store on disk, so that the game opened again over the same data starts at that level,
// also when what is stored there lies outside the level list.
#include "engine/content/SceneManager.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "game/LevelSystem/LevelList.h"
#include "game/UI/WinMenu.h"
#include "game/Utilities/ResourceManagers/ResourceKeys.h"
#include "tests/game/Environment/PostLevel/PodiumFixture.h"
#include "tests/game/Managers/LevelFixture.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace LevelTest {
namespace {

using Quenwick::Utilities::ResourceManagers::ResourceKeys;
using Quenwick::Velmora::LevelSystem::LevelList;
using ::testing::ElementsAre;

constexpr const char* BootScene = R"({"objects": [{"name": "Boot",
    "components": [{"type": "Initializer", "fields": {
        "progressText": {"object": "Boot/ProgressText"},
        "progressSliderImage": {"object": "Boot/ProgressBar"}}}],
    "children": [
        {"name": "ProgressText", "components": [{"type": "Text"}]},
        {"name": "ProgressBar", "components": [{"type": "Image"}]}]}]})";

// One start of the game over `content`, its stored settings in `dataDirectory`.
class Game : public Level {
public:
    Game(const GameTest::TemporaryContent& content, const std::filesystem::path& dataDirectory) {
        Engine::RegisterParticleTypes(runtime.types());
        Engine::RegisterSplineTypes(runtime.types());
        runtime.AddService(Engine::SettingsStore::Open(dataDirectory, runtime.log()));
        content.InstallIn(runtime);
        scenes().LoadScene("Boot");
        runtime.Frame(Step);
    }

    Engine::SceneManager& scenes() { return Engine::SceneManager::Of(runtime); }
    Engine::SettingsStore& store() { return runtime.GetService<Engine::SettingsStore>(); }

    // Runs frames until `done`, giving the engine's background scene reads the time they need.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            if (done())
                return true;
            runtime.Frame(Step);
            if (scenes().activeSceneName() == "Boot")
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool RunUntilScene(const std::string& name, float seconds) {
        return RunUntil([&] { return scenes().activeSceneName() == name; }, seconds);
    }

    // The level events of both services, as "service name level", in the order they were sent.
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> sent;
        for (const Engine::AnalyticsEvent& event : analytics->events()) {
            std::string level;
            for (const Engine::AnalyticsParameter& parameter : event.parameters)
                if (parameter.name == "af_level" || parameter.name == "level_name")
                    level = std::get<std::string>(parameter.value);
            sent.push_back(event.service + " " + event.name + " " + level);
        }
        return sent;
    }
};

class WinFlowTest : public ::testing::Test {
protected:
    WinFlowTest() : content({"Level1", "Level2"}), dataDirectory(content.directory() / "data") {
        content.Write("Scenes/Boot.json", BootScene);
        for (const auto& [path, description] : PodiumTest::MenuTemplates())
            content.Write(path, json{{"template", description}}.dump());
        // A level scene as a designer saves it: written from the objects a built level holds.
        Level layout;
        layout.WriteLevelScenes(content, {"Level1", "Level2"},
                                PodiumTest::DressedLevel(layout.LevelObjects()));
    }

    GameTest::TemporaryContent content;
    std::filesystem::path dataDirectory;
};

TEST_F(WinFlowTest, TheFirstLevelIsWonShownClaimedAndFollowedByTheNextWhichTheNextStartResumes) {
    auto game = std::make_unique<Game>(content, dataDirectory);
    ASSERT_TRUE(game->RunUntilScene("Level1", 5.0f));

    // The intro, about 300 units at 30 units per second, the run-out, the show and the screen's delay.
    ASSERT_TRUE(game->RunUntil([&] { return game->Count<WinMenu>() == 1; }, 25.0f));
    const auto& finishLine = game->Get<PodiumTest::FinishLine>("FinishLine");
    EXPECT_TRUE(finishLine.IsGateClosed());
    ASSERT_EQ(finishLine.ShowRequests().size(), 1u);
    // She rode up on the top platform.
    EXPECT_EQ(finishLine.ShowRequests()[0].target.Get(), &game->Object("Platform3/Runner"));
    EXPECT_TRUE(game->Get<Engine::ParticleSystem>("Platform3/Confetti3").isPlaying());
    EXPECT_THAT(game->LevelEvents(), ElementsAre("attribution level_start 1", "analytics level_start 1",
                                                 "attribution level_end 1", "analytics level_end 1"));
    EXPECT_EQ(game->LastParameter("analytics", "player_rank"),
              Engine::AnalyticsParameter::Value(std::int64_t{1}));

    game->runtime.Frame(Step);
    game->Get<Engine::Button>("WinMenu/ClaimButton").Click();
    ASSERT_TRUE(game->RunUntilScene("Level2", 5.0f));
    EXPECT_EQ(game->store().GetInt(LevelList::IndexKey), 1);
    EXPECT_EQ(game->store().GetInt(ResourceKeys::Coin), 500);
    game->Run(3.5f);
    EXPECT_THAT(game->LevelEvents(),
                ElementsAre("attribution level_start 1", "analytics level_start 1", "attribution level_end 1",
                            "analytics level_end 1", "attribution level_start 2", "analytics level_start 2"));

    game.reset();
    Game again(content, dataDirectory);
    EXPECT_TRUE(again.RunUntilScene("Level2", 5.0f));
    EXPECT_EQ(again.store().GetInt(LevelList::IndexKey), 1);
}

TEST_F(WinFlowTest, AStoredIndexOutsideTheListIsReplacedByTheLevelItPlaysWhichIsTheOneShownAndReported) {
    for (const int stored : {7, -1, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        {
            Engine::Log log;
            Engine::SettingsStore::Open(dataDirectory, log)->SetInt(LevelList::IndexKey, stored);
        }
        Game game(content, dataDirectory);
        ASSERT_TRUE(game.RunUntilScene("Level2", 5.0f));
        game.Run(3.5f);

        EXPECT_EQ(game.store().GetInt(LevelList::IndexKey), 1);
        EXPECT_EQ(game.Get<Engine::RichText>("MainMenu/LevelText").text(), "LEVEL 2");
        EXPECT_THAT(game.LevelEvents(), ElementsAre("attribution level_start 2", "analytics level_start 2"));
    }
}

} // namespace
} // namespace LevelTest
