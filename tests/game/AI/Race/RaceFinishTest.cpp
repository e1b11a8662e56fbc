// A race to the finish: three opponents cruising on their splines and the runner running by herself,
// ranked in the order they cross the finish trigger, with every show, the level's one end and the
// runner's award following from her own rank.
#include "engine/ui/Text.h"
#include "game/Core/LayerManager.h"
#include "tests/game/AI/Race/RaceFixture.h"
#include "tests/game/Environment/PostLevel/PodiumFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RaceTest {
namespace {

using ::testing::Contains;

// The dressed finish line of the podium tests, and opponents at x = 3 that cruise at 25 from the z
// a test gives each. The runner runs at 30 from z = 0 and so enters the gate at about 9.9 s; an
// opponent starting at z reaches the finish trigger at about (300 - z) / 25 s.
class RaceFinishLevel : public LevelTest::Level {
public:
    explicit RaceFinishLevel(const std::vector<std::pair<std::string, float>>& starts) {
        Engine::RegisterParticleTypes(runtime.types());
        Engine::RegisterSplineTypes(runtime.types());
        for (const auto& [path, description] : PodiumTest::MenuTemplates())
            AddTemplate(path, description);
        json opponents = json::array();
        for (const auto& [name, z] : starts) {
            Opponent opponent;
            opponent.name = name;
            opponent.start.z = z;
            opponent.layer = LayerManager::AI;
            opponents.push_back(OpponentTrackDescription(opponent));
            opponents.push_back(OpponentDescription(opponent));
        }
        Build(PodiumTest::DressedLevel(LevelObjects(), opponents));
    }

    FinishLine& finishLine() { return Get<FinishLine>("FinishLine"); }
    AIController& opponent(const std::string& name) { return Get<AIController>(name); }

    // The shows started so far, as "name stage" with a "*" for the first arrival's.
    std::vector<std::string> Shows() {
        std::vector<std::string> shows;
        for (const FinishLine::ShowRequest& show : finishLine().ShowRequests())
            shows.push_back(show.target->name() + " " + std::to_string(show.targetStage) +
                            (show.timeLine ? "*" : ""));
        return shows;
    }
};

TEST(RaceFinishTest, RacersAreRankedInTheirOrderOfArrivalAndThoseAfterTheRunnerAreStoppedAtTheGate) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> starts;
        std::vector<std::string> shows;
        std::vector<std::string> stopped;
        int runnerRank;
    };
    const Case cases[] = {
        {"runner first",
         {{"Red", 40}, {"Green", 30}, {"Blue", 20}},
         {"Runner 3*"},
         {"Red", "Green", "Blue"},
         1},
        {"runner second",
         {{"Red", 80}, {"Green", 40}, {"Blue", 30}},
         {"Red 3*", "Runner 2"},
         {"Green", "Blue"},
         2},
        {"runner fourth",
         {{"Red", 80}, {"Green", 70}, {"Blue", 60}},
         {"Red 3*", "Green 2", "Blue 1", "Runner 0"},
         {},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFinishLevel level(c.starts);
        level.Run(20.0f);

        EXPECT_EQ(level.Shows(), c.shows);
        EXPECT_EQ(level.finishLine().Rank(), static_cast<int>(c.shows.size()));
        for (const std::string& name : c.stopped) {
            EXPECT_FALSE(level.opponent(name).isEndLevel) << name;
            EXPECT_EQ(level.opponent(name).Speed(), 0.0f) << name;
            EXPECT_LT(level.Object(name).transform().position().z, PodiumTest::FinishZ + 1.0f) << name;
        }
        EXPECT_THAT(level.AttributionEvents(), Contains("level_end").Times(1));
        EXPECT_EQ(level.LastParameter("analytics", "player_rank"),
                  Engine::AnalyticsParameter::Value(std::int64_t{c.runnerRank}));
        ASSERT_TRUE(level.Exists("WinMenu"));
        EXPECT_EQ(level.Get<Engine::Text>("WinMenu/EarnedCoinText").text(),
                  "+" + std::to_string(600 - 100 * c.runnerRank));
    }
}

TEST(RaceFinishTest, AnOpponentArrivingFirstGetsTheSlapsAndPutsTheRunnerBackToTheNormalSpeed) {
    RaceFinishLevel level({{"Red", 80}});
    level.Run(9.0f);
    ASSERT_TRUE(level.opponent("Red").isEndLevel);
    ASSERT_TRUE(level.Shows().empty()) << "still running out";
    level.runner().Boost();
    ASSERT_EQ(level.runner().Speed(), 40.0f);

    for (int i = 0; i < 50 && level.Shows().empty(); ++i)
        level.runtime.Frame(Step);
    EXPECT_THAT(level.Shows(), ::testing::ElementsAre("Red 3*"));
    EXPECT_EQ(level.runner().Speed(), 30.0f);

    level.Run(2.0f);
    for (int girl = 1; girl <= PodiumTest::GirlCount; ++girl)
        EXPECT_EQ(level.Get<Engine::Animator>(PodiumTest::Stage("Girl", girl)).TriggerCount("slap"), 1)
            << girl;
}

} // namespace
} // namespace RaceTest
