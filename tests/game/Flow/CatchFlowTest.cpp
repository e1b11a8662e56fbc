// A whole level from its intro to a catch, with nothing driven by hand: the runner is never steered,
// runs through a gate, a cup and three obstacles by herself, and the chaser catches her at the third
// hit. What the hub, the sound manager, the statistics and both analytics services report is checked
// as one sequence. Then catches where the level's other rules meet them: one that drags her over the
// finish line, and one that starts during the intro.
#include "game/UI/LoseMenu.h"
#include "game/UI/WinMenu.h"
#include "tests/game/Environment/PostLevel/PodiumFixture.h"
#include "tests/game/Managers/LevelFixture.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <string>
#include <variant>
#include <vector>

namespace LevelTest {
namespace {

using Quenwick::Corvane::CameraFollower;
using State = Quenwick::Velmora::AI::FollowerAI::State;
using ::testing::ElementsAre;

// Each element stands across the whole width of the track, so that she meets it wherever the pushes
// have left her.
json TrackElement(const std::string& name, float x, float z, const json& component) {
    return {
        {"name", name},
        {"position", {x, 0, z}},
        {"components",
         {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {20, 4, 1}}}}}, component}}};
}

// The intro ends near z = 90 at speed 30. The gate takes her to 40; the cup finds her still near 40
// and the first obstacle near 38, which the chaser shrugs off; the mud finds her back at 30, which it
// shrugs off too; the last obstacle finds her below 25, still climbing from the mud's de-boost, and
// the chaser starts its catch.
json Track() {
    return json::array({
        TrackElement("Gate", 0, 110, {{"type", "Gate"}, {"fields", {{"mode", "Positive"}}}}),
        TrackElement("Cup", 0, 150, {{"type", "CoffeeCup"}}),
        TrackElement("LeftObstacle", -1, 190, {{"type", "Obstacle"}}),
        TrackElement("Mud", 0, 220, {{"type", "Mud"}}),
        TrackElement("RightObstacle", 3, 240, {{"type", "Obstacle"}}),
    });
}

// "service event key=value ..." in the event's order, with each value's kind: "text", an integer or
// a number written with its full precision.
std::string Describe(const Engine::AnalyticsEvent& event) {
    std::string text = event.service + " " + event.name;
    for (const Engine::AnalyticsParameter& parameter : event.parameters) {
        text += " " + parameter.name + "=";
        if (const auto* value = std::get_if<std::string>(&parameter.value))
            text += "\"" + *value + "\"";
        else if (const auto* integer = std::get_if<std::int64_t>(&parameter.value))
            text += std::to_string(*integer);
        else
            text += fmt::format("{}f", std::get<double>(parameter.value));
    }
    return text;
}

// What the hub raised, with the runner's speed, her position and the time since the level loaded at
// that moment.
struct Raised {
    std::string name;
    float speed;
    Engine::Vector3 position;
    float time;
};

class CatchFlow : public Level {
public:
    CatchFlow() {
        BuildLevel(Track());
        Hear(hub().OnPreLevelFinished, "pre-level finished");
        Hear(hub().OnPlayerBoosted, "boosted");
        Hear(hub().OnPlayerUnbalanced, "unbalanced");
        Hear(hub().OnPlayerLose, "lose");
        Hear(hub().OnPostLevelStart, "post-level start");
        runner().OnprogressChanged += Engine::Delegate<float>::Callable([this](float p) { progress = p; });
        // The manager goes on taking her progress after the end; what was sent is what it held then.
        hub().OnPlayerLose += Engine::Delegate<>::Callable([this] {
            statisticsAtLoss = manager().CurrentStatistics();
            progressAtLoss = progress;
        });
    }

    // Runs until the hub has raised `name`, at most `seconds`.
    void RunUntilRaised(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step) && !WasRaised(name); ++i)
            runtime.Frame(Step);
    }
    bool WasRaised(const std::string& name) const {
        for (const Raised& r : raised)
            if (r.name == name)
                return true;
        return false;
    }
    const Raised& Last() const { return raised.back(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Raised& r : raised)
            names.push_back(r.name);
        return names;
    }

    std::vector<Raised> raised;
    // The last progress she reported.
    float progress = 0.0f;
    Quenwick::Velmora::Managers::LevelStatistics statisticsAtLoss;
    float progressAtLoss = 0.0f;

private:
    void Hear(Engine::Event<>& event, const std::string& name) {
        event += Engine::Delegate<>::Callable([this, name] {
            raised.push_back(
                {name, runner().Speed(), runnerTransform().position(), runtime.time().timeSinceLevelLoad()});
        });
    }
};

TEST(CatchFlowTest, UnsteeredSheIsBoostedTwiceHitThreeTimesAndCaughtWithTheLevelLostOnce) {
    CatchFlow level;
    level.RunUntilRaised("lose", 20.0f);
    ASSERT_TRUE(level.WasRaised("lose"));

    // The hub heard, in order: the hand-over, the gate and the cup, three hits, and the loss inside
    // the third hit's raise, since the chaser reacts before the runner's own de-boost.
    ASSERT_THAT(level.Names(), ElementsAre("pre-level finished", "boosted", "boosted", "unbalanced",
                                           "unbalanced", "unbalanced", "lose"));
    const std::vector<Raised>& r = level.raised;
    EXPECT_NEAR(r[0].time, 3.0f, Step);
    EXPECT_GT(r[3].speed, 30.0f);
    EXPECT_FLOAT_EQ(r[4].speed, 30.0f);
    EXPECT_LE(r[5].speed, 25.0f);
    EXPECT_FALSE(level.Exists("Cup"));
    // The third hit's push came after the catch and was ignored: she ends where the first one left
    // her, 1 unit to the right.
    EXPECT_FLOAT_EQ(level.runnerTransform().position().x, 1.0f);

    // "death" for every hit, the last one after the loss; the cup's sip before them.
    EXPECT_THAT(level.SoundsPlayed(), ElementsAre("coffee_sip", "death", "death", "death"));

    const auto& statistics = level.statisticsAtLoss;
    EXPECT_EQ(statistics.positiveActionsCount, 2);
    EXPECT_EQ(statistics.negativeActionsCount, 3);
    EXPECT_EQ(statistics.playerRank, -1);
    EXPECT_FLOAT_EQ(statistics.playTime, level.Last().time);
    // Reported in the frame before the catch, so within one frame's run of where she was caught.
    EXPECT_NEAR(statistics.progress, level.Last().position.z / Level::FinishZ, 25.0f * Step / Level::FinishZ);
    EXPECT_FLOAT_EQ(statistics.progress, level.progressAtLoss);
    EXPECT_EQ(level.manager().InitialStatistics().positiveActionsCount, 1);

    std::vector<std::string> events;
    for (const Engine::AnalyticsEvent& event : level.analytics->events())
        events.push_back(Describe(event));
    const double playTime = statistics.playTime;
    const double progress = statistics.progress;
    EXPECT_THAT(events,
                ElementsAre("attribution level_start af_level=\"1\"",
                            "analytics level_start level_name=\"1\"",
                            fmt::format("attribution level_end af_level=\"1\" af_success=\"Lost\" "
                                        "af_progress=\"{:.2f}\"",
                                        progress),
                            fmt::format("analytics level_end level_name=\"1\" state=\"lose\" play_time={}f "
                                        "positive_actions=2 negative_actions=3 player_rank=-1 progress={}f",
                                        playTime, progress)));
}

TEST(CatchFlowTest, AfterTheCatchTheChaserLungesTheCameraTurnsAndTheLoseScreenOpensOnce) {
    CatchFlow level;
    level.RunUntilRaised("lose", 20.0f);
    ASSERT_TRUE(level.WasRaised("lose"));
    const float caught = level.Last().time;
    // Where the hit found her, before the drag began.
    const Engine::Vector3 where = level.Last().position;
    EXPECT_EQ(level.chaser().GetState(), State::GoingToCatchPlayer);

    level.Run(2.62f);
    EXPECT_EQ(level.chaser().GetState(), State::CatchPlayer);
    EXPECT_FALSE(CameraFollower::Instance()->CanFollow());
    EXPECT_EQ(level.Get<Engine::Animator>("Runner").TriggerCount("CatchByAI"), 1);
    EXPECT_THAT(level.runnerTransform().position(), Near(where + Engine::Vector3(0, 0, 12)));

    level.Run(4.5f - 2.62f - 2 * Step);
    EXPECT_EQ(level.Count<LoseMenu>(), 0);
    level.Run(3 * Step);
    EXPECT_EQ(level.Count<LoseMenu>(), 1);
    EXPECT_NEAR(level.runtime.time().timeSinceLevelLoad() - caught, 4.5f, 2 * Step);

    level.Run(5.0f);
    EXPECT_EQ(level.Count<LoseMenu>(), 1);
    const std::vector<std::string> names = level.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "lose"), 1);
    EXPECT_EQ(level.analytics->events().size(), 4u);
}

// The chaser's states in the order it takes them, each once in a row, sampled after every frame.
class ChaserStates {
public:
    explicit ChaserStates(Level& level) : level_(level) { Sample(); }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) {
            level_.runtime.Frame(Step);
            Sample();
        }
    }
    const std::vector<State>& taken() const { return taken_; }

private:
    void Sample() {
        const State now = level_.chaser().GetState();
        if (taken_.empty() || taken_.back() != now)
            taken_.push_back(now);
    }

    Level& level_;
    std::vector<State> taken_;
};

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(CatchFlowTest, ACatchThatDragsHerOverTheFinishLineIsALossAndNeverAFinish) {
    // The first obstacle slows her to 20; the second finds her below 25, 9 units before the gate's
    // volume, and the catch carries her 12 units on, over it and over the finish trigger.
    PodiumTest::PodiumLevel level(
        {}, json::array({TrackElement("FirstObstacle", 0, 270, {{"type", "Obstacle"}}),
                         TrackElement("SecondObstacle", 0, 291, {{"type", "Obstacle"}})}));
    int postLevelStarts = 0;
    level.hub().OnPostLevelStart += Engine::Delegate<>::Callable([&] { ++postLevelStarts; });
    ChaserStates states(level);
    states.Run(20.0f);

    EXPECT_THAT(states.taken(), ElementsAre(State::PreLevel, State::FarFromPlayer, State::GoingToCatchPlayer,
                                            State::CatchPlayer));
    const Engine::Vector3 runner = level.runnerTransform().position();
    EXPECT_GT(runner.z, PodiumTest::FinishZ + 1.0f) << "carried past the finish trigger";
    // Neither sent back for a post-level run nor moved from the end of its lunge, which aimed where
    // she was a frame before her drag ended.
    EXPECT_NEAR(level.chaserTransform().position().z, runner.z - 0.5f, 0.2f);

    const PodiumTest::FinishLine& finishLine = level.finishLine();
    EXPECT_EQ(finishLine.Rank(), 0);
    EXPECT_TRUE(finishLine.ShowRequests().empty());
    EXPECT_FALSE(finishLine.IsGateClosed());
    EXPECT_FALSE(finishLine.Slapping());
    EXPECT_FALSE(level.runner().isLevelEnd);
    EXPECT_EQ(postLevelStarts, 0);
    EXPECT_EQ(level.Count<LoseMenu>(), 1);
    EXPECT_EQ(level.Count<WinMenu>(), 0);
    EXPECT_EQ(Count(level.AttributionEvents(), "level_end"), 1);
    EXPECT_EQ(level.LastParameter("analytics", "player_rank"),
              Engine::AnalyticsParameter::Value(std::int64_t{-1}));
}

TEST(CatchFlowTest, ACatchDuringTheIntroOutlastsTheIntrosEnd) {
    // A negative gate at her start slows her to 20 and the obstacle just past it finds her below 25:
    // the catch starts a fifth of a second in, and its lose view 2.6 s later, before the intro's end.
    Level level;
    level.BuildLevel(
        json::array({TrackElement("Gate", 0, 2, {{"type", "Gate"}, {"fields", {{"mode", "Negative"}}}}),
                     TrackElement("Obstacle", 0, 5, {{"type", "Obstacle"}})}));
    int introEnds = 0;
    level.hub().OnPreLevelFinished += Engine::Delegate<>::Callable([&] { ++introEnds; });
    ChaserStates states(level);
    states.Run(2.9f);
    ASSERT_EQ(states.taken().back(), State::CatchPlayer);
    ASSERT_EQ(introEnds, 0);

    states.Run(2.0f);
    EXPECT_EQ(introEnds, 1);
    EXPECT_THAT(states.taken(), ElementsAre(State::PreLevel, State::GoingToCatchPlayer, State::CatchPlayer));
    EXPECT_FALSE(level.runner().CanControl());
    const Engine::Vector3 runner = level.runnerTransform().position();
    EXPECT_NEAR(level.chaserTransform().position().z, runner.z - 0.5f, 0.2f);
    // Still the lose view: 3 units above where she was caught and 12 ahead, on its own pivot.
    const CameraFollower& camera = *CameraFollower::Instance();
    EXPECT_FALSE(camera.CanFollow());
    EXPECT_THAT(camera.transform().position(), Near(runner + Engine::Vector3(0, 3, 12)));
    ASSERT_NE(camera.transform().parent(), nullptr);
    EXPECT_EQ(camera.transform().parent()->gameObject().name(), "RotateCenter");
}

} // namespace
} // namespace LevelTest
