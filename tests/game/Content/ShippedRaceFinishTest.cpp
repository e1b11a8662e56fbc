// The finish lines of the shipped race levels, played from the boot scene: an opponent just ahead of
// the runner as they reach the line is ranked before her, and she after it.
#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/settings/SettingsStore.h"
#include "engine/spline/SplineFollower.h"
#include "game/AI/AIController.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using Quenwick::Velmor::Environment::PostLevel::FinishLine;
using Quenwick::Velmora::GameRuntime;
using Quenwick::Velmora::GameRuntimeOptions;

// Plays two race levels from opening the content to the finish, advancing the runtime in fixed
// frames of this length. For each level the stored index is set, the boot scene leads on to the
// level, and an opponent and the runner are put just before the line. A short run then carries
// both across, and the finish line's rank, gate and show requests are checked. The order matters:
// the racers are placed only once the level is active and its intro has passed.
constexpr float Step = 0.02f;

std::filesystem::path ShippedContent() {
    // Without the variable the path is relative, so the test then depends on the working
    // directory.
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// Moves `follower` along its spline until its object stands at `z`.
void PlaceAt(Engine::SplineFollower& follower, float z) {
    // Bisects the spline's percent, which needs z to grow along the spline. Forty halvings narrow
    // the range 0 to 1 to about 1e-12; a z beyond either end leaves the follower practically at
    // that end.
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 40; ++i) {
        const double middle = (low + high) / 2.0;
        follower.SetPercent(middle);
        (follower.transform().position().z < z ? low : high) = middle;
    }
}

struct RaceCase {
    const char* level;
    // Counts from zero, so Level5 is stored as 4.
    int storedIndex;
};

TEST(ShippedRaceFinish, AnOpponentJustAheadOfTheRunnerAtTheLineIsRankedFirstAndSheSecond) {
    for (const RaceCase race : {RaceCase{"Level5", 4}, RaceCase{"Level6", 5}}) {
        SCOPED_TRACE(race.level);
        GameRuntimeOptions options;
        options.contentDirectory = ShippedContent();
        auto opened = GameRuntime::Open(std::move(options));
        ASSERT_TRUE(opened.ok()) << opened.errors.front();
        GameRuntime& game = *opened.value;
        Engine::Runtime& runtime = game.runtime();
        // Stored before the boot scene loads, because this index selects the level the boot leads
        // to.
        runtime.GetService<Engine::SettingsStore>().SetInt(
            Quenwick::Velmora::LevelSystem::LevelList::IndexKey, race.storedIndex);
        game.LoadBootScene();
        // Gives up after 2000 frames, which is 40 seconds of game time; the sleeps let real time
        // pass as well. The assertion below then names the scene it stopped in.
        for (int i = 0; i < 2000 && game.scenes().activeSceneName() != race.level; ++i) {
            runtime.Frame(Step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(game.scenes().activeSceneName(), race.level);
        // Past the intro, before the first hazard.
        for (int i = 0; i < static_cast<int>(3.5f / Step); ++i)
            runtime.Frame(Step);

        FinishLine& finishLine = *runtime.FindObjectOfType<FinishLine>();
        const float line = finishLine.transform().position().z;
        Engine::GameObject& opponent = *runtime.activeScene().FindRoot("Opponent1");
        PlaceAt(*opponent.GetComponent<Engine::SplineFollower>(), line - 5.0f);
        // Beside its track, clear of its volume, and a unit behind it.
        const Engine::Vector3 ahead = opponent.transform().position();
        auto& runner = *Quenwick::Velmora::Managers::LevelManager::Instance()->Player();
        // Shifts her two units towards the middle: an opponent at x 3 puts her at 1, one at -3
        // puts her at -1.
        runner.transform().SetPosition({ahead.x + (ahead.x > 0.0f ? -2.0f : 2.0f), 0.0f, line - 6.0f});
        for (int i = 0; i < static_cast<int>(1.5f / Step); ++i)
            runtime.Frame(Step);

        EXPECT_EQ(finishLine.Rank(), 2);
        EXPECT_TRUE(finishLine.IsGateClosed());
        EXPECT_TRUE(opponent.GetComponent<AIController>()->isEndLevel);
        ASSERT_EQ(finishLine.ShowRequests().size(), 2u);
        // The target identifies each request, so their order does not matter. First place goes to
        // stage 3 and second to stage 2.
        for (const FinishLine::ShowRequest& show : finishLine.ShowRequests()) {
            const bool isRunner = show.target.Get() == &runner.gameObject();
            EXPECT_EQ(show.targetStage, isRunner ? 2 : 3) << (isRunner ? "runner" : "opponent");
            EXPECT_EQ(show.timeLine, !isRunner);
        }
    }
}

} // namespace
