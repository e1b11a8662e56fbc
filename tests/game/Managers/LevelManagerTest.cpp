// The level manager: creation and the first frame, the intro's hand-over, the level's statistics,
// and the single end of a level by a catch or by the runner's arrival.
#include "engine/core/Input.h"
#include "engine/ik/IkTypes.h"
#include "game/Spanker/Data.h"
#include "game/UI/LoseMenu.h"
#include "game/UI/MainMenu.h"
#include "tests/game/Managers/LevelFixture.h"

#include <gmock/gmock.h>

namespace LevelTest {
namespace {

using Quenwick::Corvane::CameraFollower;
using Quenwick::Velmora::Managers::LevelManager;
using ::testing::ElementsAre;
using ShowRequest = Quenwick::Velmor::Environment::PostLevel::FinishLine::ShowRequest;

// Builds the JSON of one scene object. An inactive object is still written out, with active set to
// false, so a case can place something in the level that must be left out of a count.
json Named(const std::string& name, const json& components, bool active = true) {
    return {{"name", name}, {"active", active}, {"components", components}};
}

// A spanker with just the parts its content check asks for; it only has to be counted.
json SpankerObject(const std::string& name, bool active = true) {
    // The references inside the component point to objects by name, to the spanker itself and to
    // its child by path. Two spankers in one scene therefore need different names, or a reference
    // could not tell them apart.
    json spanker = Named(name,
                         {{{"type", "Animator"}},
                          {{"type", "FullBodyBipedIK"}},
                          {{"type", "Spanker"},
                           {"fields",
                            {{"data", {{"asset", "Spanker/Data.json"}}},
                             {"fullBodyBipedIK", {{"object", name}}},
                             {"spankerAnimator", {{"object", name}}},
                             {"shape", {{"object", name + "/Shape"}}}}}}},
                         active);
    // The child that the shape reference above names by its path, so it has to be part of the
    // object before the level is built from it.
    spanker["children"] = json::array({{{"name", "Shape"}}});
    return spanker;
}

TEST(LevelManagerTest, CreationMakesTheHubAndTheHudAndTheFirstFrameStartsTheIntroWithoutControl) {
    Level level;
    // Read before the build because the hub is reached through a static accessor and may be left
    // from an earlier level. Comparing the two pointers then shows that creation replaced it.
    const auto* previousHub = LevelManager::GameEvents();
    level.BuildLevel();

    // Created, not yet started: only the manager has subscribed, to the hub and to the runner.
    EXPECT_NE(LevelManager::GameEvents(), previousHub);
    EXPECT_EQ(LevelManager::Instance().Get(), &level.manager());
    EXPECT_EQ(level.manager().Player(), &level.runner());
    EXPECT_EQ(level.Count<MainMenu>(), 1);
    // One subscriber each on these three events is the baseline. After the first frame the first
    // of them has 4: the manager, the chaser and two from the runner.
    EXPECT_EQ(level.hub().OnPlayerUnbalanced.size(), 1u);
    EXPECT_EQ(level.hub().OnPlayerBoosted.size(), 1u);
    EXPECT_EQ(level.runner().OnprogressChanged.size(), 1u);

    level.runtime.Frame(Step);
    // The chaser and the runner subscribed before the first frame, after the manager.
    EXPECT_EQ(level.hub().OnPlayerUnbalanced.size(), 4u);
    EXPECT_FALSE(level.runner().CanControl());
    // The intro turns about a pivot under the camera's new target, the runner.
    EXPECT_FALSE(CameraFollower::Instance()->CanFollow());
    EXPECT_TRUE(level.Exists("RotateCenter"));
    // The lookup by path proves the parent as well: the pivot has to be a child of the runner and
    // not just exist somewhere in the scene.
    EXPECT_EQ(level.Object("Runner/RotateCenter").name(), "RotateCenter");
}

// The times lie closely around the hand-over: 2.96 s is still intro, and 2.96 + 0.06 = 3.02 s is
// past it. Control, the hub event and the analytics event must all be absent at the first point
// and present at the second.
TEST(LevelManagerTest, IntroRunsThreeSecondsAtSpeed30WithoutControlThenHandsOverAndSendsTheStart) {
    Level level;
    // The stored index counts from 0 and the reported level from 1, so index 2 has to arrive in
    // analytics as level 3.
    level.runtime.GetService<Engine::SettingsStore>().SetInt("LevelListIndex", 2);
    const auto pointer = std::make_shared<Engine::ManualInput>();
    level.runtime.input().SetSource(pointer);
    level.BuildLevel();
    std::vector<float> preLevelFinished;
    // Stores the time of each call instead of a bare count, so one list shows both that the event
    // came once and that it came at 3 seconds.
    level.hub().OnPreLevelFinished += Engine::Delegate<>::Callable(
        [&] { preLevelFinished.push_back(level.runtime.time().timeSinceLevelLoad()); });

    // A finger already down during the intro starts no drag.
    pointer->Press({540, 300});
    level.Run(2.96f);
    EXPECT_FALSE(level.runner().CanControl());
    EXPECT_FLOAT_EQ(level.runner().Speed(), 30.0f);
    // The tolerance of 0.61 is just over the 0.6 units she covers in 0.02 s at speed 30, so the
    // position may be off by one such step.
    EXPECT_NEAR(level.runnerTransform().position().z, 30.0f * 2.96f, 0.61f);
    EXPECT_TRUE(preLevelFinished.empty());
    EXPECT_TRUE(level.AttributionEvents().empty());

    level.Run(0.06f);
    EXPECT_TRUE(level.runner().CanControl());
    ASSERT_EQ(preLevelFinished.size(), 1u);
    EXPECT_NEAR(preLevelFinished[0], 3.0f, Step);
    EXPECT_THAT(level.AttributionEvents(), ElementsAre("level_start"));
    EXPECT_EQ(level.LastParameter("attribution", "af_level"), Engine::AnalyticsParameter::Value("3"));

    // The held finger became the drag reference at the hand-over: she steers only once it moves.
    level.Run(0.5f);
    EXPECT_FLOAT_EQ(level.runnerTransform().position().x, 0.0f);
    // This is 270 pixels right of the held point at 540. The check below asks for clear movement
    // to the right, not for the place where she would settle.
    pointer->MoveTo({810, 300});
    level.Run(0.5f);
    EXPECT_GT(level.runnerTransform().position().x, 1.0f);
}

// The first four counts after the name build the level and drive the runner. The last two fields
// are the expected results: the positive actions the level offers and the normalised score.
struct CountCase {
    const char* name;
    int spankers;
    int positiveGates;
    int negativeGates;
    int boosts;
    int unbalances;
    int possible;
    float score;
};

TEST(LevelManagerTest, CountsActiveSpankersAndPositiveGatesAsPossibleAndScoresWhatThePlayerDid) {
    // In the first case 3 spankers and 2 positive gates make 5 possible actions, and the negative
    // gate adds none. Boosts alone would give 4 / 5 = 0.8, so the expected 0.4 shows that the
    // unbalance counts too. In the second case nothing is possible, and the score must be 0 rather
    // than the result of a division by zero.
    const CountCase cases[] = {
        {"3 spankers, 2 positive and 1 negative gate", 3, 2, 1, 4, 1, 5, 0.4f},
        {"nothing to gain scores 0", 0, 0, 1, 2, 1, 0, 0.0f},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        // The spankers carry a FullBodyBipedIK and refer to a data asset, so the IK types and the
        // asset have to be known before BuildLevel reads the objects.
        Engine::RegisterIkTypes(level.runtime.types());
        level.assets.Add("Spanker/Data.json", std::make_unique<Quenwick::Velmora::Spanker::Data>());
        // Present in both cases. If inactive spankers were counted, the expected totals of 5 and 0
        // would come out as 6 and 1.
        json extra = json::array({SpankerObject("InactiveSpanker", false)});
        for (int i = 0; i < c.spankers; ++i)
            extra.push_back(SpankerObject("Spanker" + std::to_string(i)));
        // The first positiveGates indices become Positive and the rest Negative: with 2 and 1,
        // Gate0 and Gate1 are positive and Gate2 is negative.
        for (int i = 0; i < c.positiveGates + c.negativeGates; ++i)
            extra.push_back(Named(
                "Gate" + std::to_string(i),
                {{{"type", "Gate"}, {"fields", {{"mode", i < c.positiveGates ? "Positive" : "Negative"}}}}}));
        level.BuildLevel(extra);
        // During the intro: what happens then counts as well.
        level.runtime.Frame(Step);
        // Four boosts in a row stay below the six that take her to Super, where a further boost
        // would no longer be reported and the count would fall behind the calls.
        for (int i = 0; i < c.boosts; ++i)
            level.runner().Boost();
        // A leg hit does not look at the side of the hitter, so the finish line's transform serves
        // as well as a real hitter would.
        for (int i = 0; i < c.unbalances; ++i)
            level.runner().HitToLeg(level.Object("FinishLine").transform());

        EXPECT_EQ(level.manager().InitialStatistics().positiveActionsCount, c.possible);
        EXPECT_EQ(level.manager().InitialStatistics().negativeActionsCount, 0);
        EXPECT_EQ(level.manager().CurrentStatistics().positiveActionsCount, c.boosts);
        EXPECT_EQ(level.manager().CurrentStatistics().negativeActionsCount, c.unbalances);
        EXPECT_FLOAT_EQ(level.manager().GetScoreNormal(), c.score);
    }
}

// The lose screen is due 2.5 + 2 = 4.5 seconds after the catch. Running the case again at time
// scale 0 shows that this wait goes by real time and still ends in a stopped game.
TEST(LevelManagerTest, ACatchDragsTheRunnerLosesOnceAndOpensTheLoseScreenAfterDurationPlusTwoRealSeconds) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Level level;
        level.BuildLevel();
        int loses = 0;
        level.hub().OnPlayerLose += Engine::Delegate<>::Callable([&] { ++loses; });
        // Four seconds take the level past the 3 second intro, so level_start has been sent before
        // the catch and she is in normal running.
        level.Run(4.0f);
        const Engine::Vector3 start = level.runnerTransform().position();

        level.manager().FollowerAICatchPlayer(start + Engine::Vector3(0, 0, 10), 2.5f);
        level.runtime.time().SetTimeScale(timeScale);
        // The same catch a second time, with no frame in between. The first call must already have
        // ended the level, or the loses and the level_end events would be doubled.
        level.manager().FollowerAICatchPlayer(start + Engine::Vector3(0, 0, 10), 2.5f);

        EXPECT_EQ(loses, 1);
        EXPECT_TRUE(level.runner().IsDead());
        EXPECT_THAT(level.AttributionEvents(), ElementsAre("level_start", "level_end"));
        const auto& sent = level.manager().CurrentStatistics();
        // A rank of -1 stands for a level that ended without an arrival. The play time is close to
        // 4 and not to 1, so it includes the 3 seconds of the intro.
        EXPECT_EQ(sent.playerRank, -1);
        EXPECT_NEAR(sent.playTime, 4.0f, Step);
        EXPECT_EQ(level.LastParameter("analytics", "player_rank"),
                  Engine::AnalyticsParameter::Value(std::int64_t{-1}));
        EXPECT_NEAR(std::get<double>(level.LastParameter("analytics", "play_time")), 4.0, Step);
        EXPECT_NEAR(std::get<double>(level.LastParameter("analytics", "progress")), start.z / Level::FinishZ,
                    1e-4);

        level.Run(2.5f);
        // The drag is checked at normal speed alone. There it ends 10 + 2 = 12 units ahead of
        // where she was caught, two units past the catch point.
        if (timeScale > 0.0f) {
            EXPECT_THAT(level.runnerTransform().position(), Near(start + Engine::Vector3(0, 0, 12)));
        }
        // 2.5 + 1.96 = 4.46 s is just short of the 4.5 s and 4.52 s just past it. The five seconds
        // after that would bring out a second screen if the repeated catch had scheduled one.
        level.Run(1.96f);
        EXPECT_EQ(level.Count<LoseMenu>(), 0);
        level.Run(0.06f);
        EXPECT_EQ(level.Count<LoseMenu>(), 1);
        level.Run(5.0f);
        EXPECT_EQ(level.Count<LoseMenu>(), 1);
    }
}

// The rank passed in counts from 0 and the recorded one from 1, so rank 2 is recorded as 3. A
// recordedRank of 0 means that nothing was recorded.
struct ArrivalCase {
    const char* name;
    bool runner;
    int rank;
    bool timeLine;
    int stage;
    int recordedRank;
};

TEST(LevelManagerTest, EveryArrivalStartsItsShowButOnlyTheRunnersRecordsTheWinAndStartsThePostLevel) {
    // The expected stage is 3 minus the rank: 3 for the first, 2 for the second, 1 for the third.
    // The timeline goes with rank 0, whoever arrives.
    const ArrivalCase cases[] = {
        {"the runner first", true, 0, true, 3, 1},
        {"the runner third", true, 2, false, 1, 3},
        {"an opponent first", false, 0, true, 3, 0},
        {"an opponent second", false, 1, false, 2, 0},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        level.BuildLevel(json::array({{{"name", "Opponent"}}}));
        int postLevelStarts = 0;
        level.hub().OnPostLevelStart += Engine::Delegate<>::Callable([&] { ++postLevelStarts; });
        level.Run(4.0f);
        Engine::GameObject& target = level.Object(c.runner ? "Runner" : "Opponent");

        level.manager().PlayerReachFinishLine(c.rank, target);

        const auto& shows =
            level.Get<Quenwick::Velmor::Environment::PostLevel::FinishLine>("FinishLine").ShowRequests();
        // An assertion and not an expectation, because the next lines read the first request and
        // an empty list would make that access invalid.
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].target.Get(), &target);
        EXPECT_EQ(shows[0].targetStage, c.stage);
        EXPECT_EQ(shows[0].timeLine, c.timeLine);
        EXPECT_EQ(level.manager().CurrentStatistics().playerRank, c.recordedRank);
        EXPECT_EQ(postLevelStarts, c.runner ? 1 : 0);
        // Two events are level_start and level_end. After an opponent's arrival there is just
        // level_start, because the level goes on for the runner, and so no reported rank is looked
        // up for that case.
        EXPECT_EQ(level.AttributionEvents().size(), c.runner ? 2u : 1u);
        if (c.runner) {
            EXPECT_EQ(level.LastParameter("analytics", "player_rank"),
                      Engine::AnalyticsParameter::Value(std::int64_t{c.recordedRank}));
        }
    }
}

// Both calls are made in the same frame, in either order. The level's end therefore has to be
// noted inside the first call; a state that changed in the next frame would let the second one
// through.
TEST(LevelManagerTest, WhicheverOfACatchAndTheRunnersArrivalComesFirstEndsTheLevelAndTheOtherIsIgnored) {
    for (const bool catchFirst : {true, false}) {
        SCOPED_TRACE(catchFirst ? "caught, then arriving" : "arrived, then caught");
        Level level;
        level.BuildLevel();
        int loses = 0;
        int postLevelStarts = 0;
        level.hub().OnPlayerLose += Engine::Delegate<>::Callable([&] { ++loses; });
        level.hub().OnPostLevelStart += Engine::Delegate<>::Callable([&] { ++postLevelStarts; });
        level.Run(4.0f);
        const Engine::Vector3 catchPoint = level.runnerTransform().position() + Engine::Vector3(0, 0, 10);
        const auto arrive = [&] { level.manager().PlayerReachFinishLine(0, level.Object("Runner")); };
        const auto katch = [&] { level.manager().FollowerAICatchPlayer(catchPoint, 2.5f); };

        if (catchFirst) {
            katch();
            arrive();
        } else {
            arrive();
            katch();
        }
        // Six seconds are longer than the 4.5 after which a catch opens the lose screen, so its
        // absence after an arrival is not just a matter of waiting too briefly.
        level.Run(6.0f);

        EXPECT_EQ(level.manager().CurrentStatistics().playerRank, catchFirst ? -1 : 1);
        EXPECT_EQ(loses, catchFirst ? 1 : 0);
        EXPECT_EQ(postLevelStarts, catchFirst ? 0 : 1);
        EXPECT_EQ(level.runner().IsDead(), catchFirst);
        EXPECT_EQ(level.Count<LoseMenu>(), catchFirst ? 1 : 0);
        EXPECT_EQ(level.Get<Quenwick::Velmor::Environment::PostLevel::FinishLine>("FinishLine")
                      .ShowRequests()
                      .size(),
                  catchFirst ? 0u : 1u);
        EXPECT_THAT(level.AttributionEvents(), ElementsAre("level_start", "level_end"));
    }
}

TEST(LevelManagerTest, ASecondManagerInTheSceneRemovesItselfAndLeavesTheHubAndTheHudToTheFirst) {
    Level level;
    // The duplicate has its own menu prefabs set, so it has what it would need to put up a second
    // HUD. It is expected to be gone right after creation, before a frame has run.
    level.BuildLevel(json::array(
        {Named("SecondManager", {{{"type", "LevelManager"},
                                  {"fields",
                                   {{"mainMenuPrefab", {{"asset", "Menus/MainMenu.json"}}},
                                    {"loseMenuPrefab", {{"asset", "Menus/LoseMenu.json"}}}}}}})}));
    EXPECT_EQ(LevelManager::Instance().Get(), &level.manager());
    EXPECT_FALSE(level.Exists("SecondManager"));
    EXPECT_EQ(level.Count<MainMenu>(), 1);

    level.Run(0.1f);
    // The first manager, the chaser and the runner's two: nothing of the duplicate.
    EXPECT_EQ(level.hub().OnPlayerUnbalanced.size(), 4u);
    EXPECT_EQ(level.hub().OnPlayerBoosted.size(), 1u);
    level.runner().HitToLeg(level.Object("FinishLine").transform());
    // One hit gives a count of 1. A duplicate still subscribed to the same hub would show in the
    // subscriber counts above.
    EXPECT_EQ(level.manager().CurrentStatistics().negativeActionsCount, 1);
}

// The hit in the first level is there to leave traces: a count of 1 in the old manager and one
// sound. The new manager must start from zero, so the hit in the second level brings its count to
// 1 and not to 2.
TEST(LevelManagerTest, TheNextLevelsManagerTakesOverWithAFreshHubThatOnlyTheNewScenesObjectsHear) {
    Level level;
    level.BuildLevel();
    level.Run(4.0f);
    level.runner().HitToLeg(level.Object("FinishLine").transform());

    // The new scene has to be active before the second build, so that the level's objects are made
    // in it and not in the first one.
    level.runtime.ActivateScene(level.runtime.NewScene("Next"));
    level.BuildLevel();
    EXPECT_EQ(LevelManager::Instance().Get(), &level.manager());
    // Only the new manager so far: the first level's runner and chaser went with their hub.
    EXPECT_EQ(level.hub().OnPlayerUnbalanced.size(), 1u);
    level.runtime.Frame(Step);
    EXPECT_EQ(level.hub().OnPlayerUnbalanced.size(), 4u);

    level.runner().HitToLeg(level.Object("FinishLine").transform());
    EXPECT_EQ(level.manager().CurrentStatistics().negativeActionsCount, 1);
    // Exact, because no frame runs between the hit and this line; a step would already have let
    // the speed drift back towards 30.
    EXPECT_EQ(level.runner().Speed(), 20.0f);
    // The list spans both levels, one sound for each hit. A runner of the first level that still
    // heard the second hit would add a third.
    EXPECT_THAT(level.SoundsPlayed(), ElementsAre("death", "death"));
}

} // namespace
} // namespace LevelTest
