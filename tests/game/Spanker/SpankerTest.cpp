// The spanker: its turn to the runner and back, the spank played through its clip's events, whom it
// boosts, when it is ready again, its fall as a ragdoll and its idle variations.
#include "engine/core/Random.h"
#include "game/AI/AIController.h"
#include "game/Core/LayerManager.h"
#include "tests/game/Spanker/SpankerFixture.h"

#include <gmock/gmock.h>

namespace SpankerTest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The speed of a runner without a boost, to which the expected turn times and the animator's speed
// parameter are tied.
constexpr float NormalSpeed = 30.0f;

// Seconds of game time for the turn towards the runner, shorter the faster she is: 0.3 / (0.125 x
// 30) = 0.08 s at normal speed, 0.3 / (0.125 x 40) = 0.06 s after a boost.
float TurnSeconds(float runnerSpeed) {
    return 0.3f / (0.125f * runnerSpeed);
}

// The load errors of `objects` as one scene file, which is not loaded.
std::vector<std::string> LoadErrors(LevelTest::Content& content, const json& objects) {
    const Engine::JsonDocument document = LevelTest::Content::Parse(json{{"objects", objects}});
    // The batch is open before the builder makes its first object and is abandoned after Finish
    // has handed over the errors, so the objects built here do not join the level that the content
    // already holds.
    content.runtime.BeginBatch();
    Engine::ObjectBuilder builder(content.runtime, "test-level.json", content.assets);
    builder.BuildScene(document.root(), content.runtime.activeScene());
    std::vector<std::string> errors = builder.Finish();
    content.runtime.AbandonBatch();
    return errors;
}

TEST(SpankerTest, TurnsToTheTaggedSideFasterForAFasterRunnerThenBackARealSecondLaterOver1_5Seconds) {
    struct Case {
        const char* tag;
        int boosts;
        float yaw;
        float timeScale;
    };
    // Only the exact tag "Right" turns it to the right. The turns take game time, the pause between
    // them real time.
    const Case cases[] = {{"Right", 0, -90.0f, 1.0f},
                          {"Left", 1, 90.0f, 1.0f},
                          {"right", 0, 90.0f, 0.5f},
                          {"Rihgt", 1, 90.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SpankerLevel level(SpankerSetup{.volumeTag = c.tag});
        for (int i = 0; i < c.boosts; ++i)
            level.runner().Boost();
        level.runtime.time().SetTimeScale(c.timeScale);
        // RunUntil counts real seconds, so a game-time turn is divided by the time scale: at half
        // speed 0.08 s becomes 0.16 s.
        const float turn = TurnSeconds(level.runner().Speed()) / c.timeScale;
        ASSERT_NEAR(level.ShapeYaw(), SpankerYaw, 1e-3f);

        level.EnterVolume("Runner");
        const float turned = level.RunUntil(1.0f, [&] { return std::abs(level.ShapeYaw() - c.yaw) < 1e-3f; });
        EXPECT_NEAR(turned, turn, Step);
        // Real times from her entry.
        const float held = level.RunUntil(2.0f, [&] { return std::abs(level.ShapeYaw() - c.yaw) > 1e-3f; });
        // The phases are compared as sums from her entry, so a frame's rounding in one phase does
        // not add to that of the next. The pause is a plain 1.0 here, undivided, because it runs
        // in real time.
        EXPECT_NEAR(turned + held, turn + 1.0f, Step);
        // The limit has to exceed the slowest case, where the turn back of 1.5 s takes 3 s at half
        // time scale.
        const float back =
            level.RunUntil(4.0f, [&] { return std::abs(level.ShapeYaw() - SpankerYaw) < 1e-3f; });
        EXPECT_NEAR(turned + held + back, turn + 1.0f + 1.5f / c.timeScale, Step);

        // She leaves only after the turn back has finished. Leaving is what starts a spank, so the
        // count stays at zero only if the turn back has cancelled it.
        level.LeaveVolume("Runner");
        EXPECT_EQ(level.animator->TriggerCount("Spank"), 0) << "the turn back ended the spank";
    }
}

TEST(SpankerTest, TheTurnBackMakesItIdleAtOnceSoTheRunnerCanBeSpankedAgainWhileItTurns) {
    SpankerLevel level;
    level.EnterVolume("Runner");
    // The turn takes 0.08 s and the pause 1 s, so 1.18 s after her entry the body is about 0.1 s
    // into its 1.5 s turn back and has visibly left -90 degrees.
    level.Run(TurnSeconds(NormalSpeed) + 1.1f);
    ASSERT_GT(level.ShapeYaw(), -89.0f) << "turning back";

    // The new turn needs 0.08 s and so is complete within the 0.1 s she stays, although it starts
    // in the middle of the turn back.
    level.PassThrough(0.1f);
    EXPECT_NEAR(level.ShapeYaw(), -90.0f, 1e-3f);
    EXPECT_EQ(level.animator->TriggerCount("Spank"), 1);
}

TEST(SpankerTest, TheSpankClipBoostsTheRunnerAndPutsTheParticleAndTheFarHandOnHerSpankTarget) {
    struct Case {
        const char* tag;
        bool left;
    };
    for (const Case c : {Case{"Right", false}, Case{"Left", true}}) {
        SCOPED_TRACE(c.tag);
        SpankerLevel level(SpankerSetup{.volumeTag = c.tag});
        // The hand is the one opposite the tagged side: the left hand for "Right", the right hand
        // for "Left".
        Engine::IkEffector& hand = c.left ? level.ik->rightHandEffector() : level.ik->leftHandEffector();
        Engine::IkEffector& otherHand = c.left ? level.ik->leftHandEffector() : level.ik->rightHandEffector();

        level.PassThrough(0.2f);
        EXPECT_EQ(level.animator->TriggerCount("Spank"), 1);
        EXPECT_FLOAT_EQ(level.animator->GetFloat("speed"), NormalSpeed * 0.125f);
        EXPECT_EQ(level.animator->GetBool("IsSpankLeft"), c.left);
        EXPECT_TRUE(level.animator->GetBool("IsSpanking"));
        // Leaving the volume only starts the clip. The boost waits for the clip's contact event.
        EXPECT_EQ(level.runner().Speed(), NormalSpeed);

        const float contact = level.RunUntil(1.0f, [&] { return level.runner().Speed() > NormalSpeed; });
        // Contact comes at the clip's own 0.15 s, so the "speed" parameter of 3.75 does not hasten
        // the clip as such.
        EXPECT_NEAR(contact, ContactTime, 2 * Step);
        EXPECT_EQ(level.runner().Speed(), 40.0f);
        EXPECT_EQ(level.unbalances, 0);
        EXPECT_TRUE(level.Exists("BoostEffect"));
        EXPECT_THAT(level.SoundsPlayed(), Contains("spank"));
        ASSERT_TRUE(level.Exists("SpankHit"));
        // The path puts the particle below the target as its child, so it moves along with the
        // runner.
        const Engine::Transform& particle = level.Object("Runner/RunnerSpankTarget/SpankHit").transform();
        EXPECT_THAT(particle.position(), LevelTest::Near(level.RunnerSpankTarget().position()));
        EXPECT_EQ(hand.target(), &level.RunnerSpankTarget());
        EXPECT_EQ(otherHand.target(), nullptr);

        // The hand reaches her in 0.1 s and lets go in 0.2 s once the clip says so.
        level.Run(2 * Step);
        // Two steps after contact the weight must lie strictly between its ends, which tells a
        // gradual reach from a jump to 1.
        EXPECT_GT(hand.positionWeight(), 0.0f);
        EXPECT_LT(hand.positionWeight(), 1.0f);
        level.Run(0.1f);
        EXPECT_EQ(hand.positionWeight(), 1.0f);
        EXPECT_EQ(otherHand.positionWeight(), 0.0f);

        const float release = level.RunUntil(1.0f, [&] { return !level.animator->GetBool("IsSpanking"); });
        // All the time since she left is added up: until contact, the two runs in between and the
        // wait for the release event, which comes 0.45 s into the clip.
        EXPECT_NEAR(contact + 0.1f + 2 * Step + release, ReleaseTime, 2 * Step);
        level.Run(2 * Step);
        EXPECT_GT(hand.positionWeight(), 0.0f);
        EXPECT_LT(hand.positionWeight(), 1.0f);
        level.Run(0.2f);
        EXPECT_EQ(hand.positionWeight(), 0.0f);
        EXPECT_EQ(level.animator->TriggerCount("Spank"), 1);
    }
}

TEST(SpankerTest, ASpankThatEndsBeforeTheTurnBackLeavesItReadyAndOneThatEndsAfterLeavesItDisabled) {
    struct Case {
        float leaveAfter;
        int spanks;
    };
    // The turn back comes about 1.08 s after her entry; the spank ends 0.45 s after she leaves.
    for (const Case c : {Case{0.2f, 2}, Case{0.9f, 1}}) {
        SCOPED_TRACE(c.leaveAfter);
        SpankerLevel level;
        level.PassThrough(c.leaveAfter);
        // The turn back is over 1.08 + 1.5 = 2.58 s after her entry, so in both cases the second
        // pass meets a spanker at rest.
        level.Run(3.0f);
        level.PassThrough(0.2f);
        level.Run(0.5f);
        EXPECT_EQ(level.animator->TriggerCount("Spank"), c.spanks);
    }
}

TEST(SpankerTest, AJumpingOrCaughtRunnerOrAnyoneElseStartsNothing) {
    struct Case {
        const char* name;
        const char* by;
        bool jump;
        bool catchHer;
    };
    const Case cases[] = {{"jumping", "Runner", true, false},
                          {"caught", "Runner", false, true},
                          {"chaser", "Chaser", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpankerLevel level;
        if (c.jump)
            level.runner().Jump();
        if (c.catchHer)
            level.manager().FollowerAICatchPlayer(level.runnerTransform().position(), 2.5f);
        level.EnterVolume(c.by);
        // An accepted entry would have finished its 0.08 s turn by now, so an unchanged yaw below
        // means that no turn began.
        level.Run(0.2f);
        level.LeaveVolume(c.by);
        level.Run(0.5f);

        EXPECT_NEAR(level.ShapeYaw(), SpankerYaw, 1e-3f);
        EXPECT_EQ(level.animator->TriggerCount("Spank"), 0);
    }
}

TEST(SpankerTest, AimedAtAnOpponentItsFirstSpankIsTheOpponentsAndTheNextIsTheRunners) {
    SpankerLevel level(SpankerSetup{.volumeTag = "Left", .aimedAtOpponent = true});
    AIController& opponent = level.Get<AIController>("Opponent");
    Engine::Transform& opponentTarget = level.Object("Opponent/SpankTarget").transform();
    ASSERT_EQ(opponent.Speed(), 25.0f);

    // It is still the runner who passes through the volume. The aim decides who is spanked, not
    // who sets it off.
    level.PassThrough(0.2f);
    level.RunUntil(1.0f, [&] { return opponent.Speed() > 25.0f; });
    EXPECT_FLOAT_EQ(opponent.Speed(), 32.5f);
    EXPECT_EQ(level.Object("Opponent").layer(), LayerManager::AI);
    EXPECT_EQ(level.runner().Speed(), NormalSpeed);
    // The opponent's boost comes with the sound and the particle but without the effect that the
    // runner's boost shows.
    EXPECT_FALSE(level.Exists("BoostEffect"));
    EXPECT_THAT(level.SoundsPlayed(), Contains("spank"));
    ASSERT_EQ(opponentTarget.childCount(), 1u);
    EXPECT_EQ(opponentTarget.GetChild(0).gameObject().name(), "SpankHit");
    EXPECT_EQ(level.ik->rightHandEffector().target(), &opponentTarget);

    // The second spank is started by calling the method by name, so it needs no second pass
    // through the volume.
    ASSERT_TRUE(level.spanker->CallMethod("Spank"));
    level.RunUntil(1.0f, [&] { return level.runner().Speed() > NormalSpeed; });
    EXPECT_EQ(level.runner().Speed(), 40.0f);
    // The opponent's first boost is wearing off by now. A second one would have raised its speed
    // again and put another particle on its target.
    EXPECT_LT(opponent.Speed(), 32.5f);
    EXPECT_EQ(opponentTarget.childCount(), 1u);
    EXPECT_EQ(level.RunnerSpankTarget().childCount(), 1u);
    EXPECT_EQ(level.ik->rightHandEffector().target(), &level.RunnerSpankTarget());
}

TEST(SpankerTest, AContactKnocksItOverOnceAndEveryRunnerContactHitsHer) {
    struct Case {
        std::vector<std::string> by;
        int hits;
    };
    // In one physics step, in this order: the runner's contact after another body has knocked it
    // over still hits her.
    const Case cases[] = {
        {{"Runner"}, 1}, {{"Crate"}, 0}, {{"Crate", "Runner"}, 1}, {{"Runner", "Crate"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.by));
        SpankerLevel level;
        level.Touch(c.by);

        // The knocked-over spanker is gone from the scene, so the checks from here on look objects
        // up by name and leave the fixture's pointers to it alone.
        EXPECT_FALSE(level.Exists("Spanker"));
        EXPECT_EQ(level.RunnerTrigger("HitBody"), c.hits);
        EXPECT_EQ(level.unbalances, c.hits);
        // Counted rather than looked up by name, because two contacts in one step could leave two
        // ragdolls and a lookup would not tell.
        int ragDolls = 0;
        level.runtime.activeScene().ForEachObject(
            [&](Engine::GameObject& object) {
                ragDolls += object.name() == "SpankerRagDoll" ? 1 : 0;
                return true;
            },
            false);
        EXPECT_EQ(ragDolls, 1);
        const Engine::Transform& ragDoll = level.Object("SpankerRagDoll").transform();
        // The ragdoll takes the place of the visible body, not of the object's root: (8, 0, 150) +
        // (0, 1, 0) = (8, 1, 150). The offset points straight up, so the spanker's yaw does not
        // change it.
        EXPECT_THAT(ragDoll.position(), LevelTest::Near(SpankerPosition + ShapeOffset));
        EXPECT_NEAR(ragDoll.eulerAngles().y, SpankerYaw, 1e-3f);

        level.Run(15.9f);
        EXPECT_TRUE(level.Exists("SpankerRagDoll"));
        // Together the two runs bracket a lifetime of about 16 s: still there after 15.9 s, gone
        // after 16.1 s.
        level.Run(0.2f);
        EXPECT_FALSE(level.Exists("SpankerRagDoll"));
    }
}

TEST(SpankerTest, DrawsItsIdleVariationEverySecondFrom0To3UntilItFalls) {
    SpankerLevel level;
    // A copy of the generator draws the same numbers as the level's own without advancing it. The
    // two stay in step only while nothing else in the level draws.
    Engine::Random expected = level.runtime.random();
    // The half second places each later reading midway between two draws, so a frame of rounding
    // cannot move a draw across it.
    level.Run(0.5f);
    for (int second = 1; second <= 8; ++second) {
        level.Run(1.0f);
        // The upper bound is exclusive, so this draws 0 to 3. One draw a second also has to match
        // in number, or the sequences would drift apart.
        EXPECT_EQ(level.animator->GetInteger("Rand"), expected.Range(0, 4)) << second;
    }

    level.Touch({"Crate"});
    level.Run(3.0f);
    // Had the draws gone on, the level's generator would be about three numbers ahead of the copy.
    // The wide range makes it unlikely that the two agree by chance.
    EXPECT_EQ(level.runtime.random().Range(0, 1 << 20), expected.Range(0, 1 << 20))
        << "no draws after the fall";
}

TEST(SpankerTest, MissingTemplatesOrTargetsAreContentErrorsAndCostOnlyWhatIsMissing) {
    SpankerLevel level;
    const Engine::AssetType& dataType = *level.runtime.types().FindAsset("Spanker.Data");
    const Engine::ComponentType& spankerType = level.runtime.types().Of<Spanker>();
    // The complete setup has to pass first, so that the faults found below come from what the test
    // removes.
    EXPECT_THAT(dataType.Check(*level.data), ::testing::IsEmpty());
    EXPECT_THAT(spankerType.Check(*level.spanker, level.runtime.types()), ::testing::IsEmpty());
    Engine::GameObject& bare = level.runtime.CreateObject("Bare");
    EXPECT_THAT(Engine::FaultsText(spankerType.Check(bare.AddComponent<Spanker>(), level.runtime.types())),
                HasSubstr("data: must be set"));
    level.runtime.Destroy(bare);

    level.hitParticle->Destroy();
    // Compared as a whole, since this is the one reference missing so far. After the ragdoll
    // template goes too, the text holds both faults and is searched instead.
    EXPECT_EQ(Engine::FaultsText(dataType.Check(*level.data)), "spankParticle: must be set");
    level.PassThrough(0.2f);
    level.Run(0.3f);
    EXPECT_GT(level.runner().Speed(), NormalSpeed);
    EXPECT_FALSE(level.Exists("SpankHit"));
    EXPECT_TRUE(level.log->Contains(Engine::LogLevel::Warning, "Spanker has no hit particle template"));

    // The ragdoll comes last because the contact that needs it removes the spanker, which the
    // particle's part of the test still had to use.
    level.ragDoll->Destroy();
    EXPECT_THAT(Engine::FaultsText(dataType.Check(*level.data)), HasSubstr("ragDollPrefab: must be set"));
    level.Touch({"Runner"});
    EXPECT_FALSE(level.Exists("Spanker"));
    EXPECT_EQ(level.RunnerTrigger("HitBody"), 1);
    EXPECT_TRUE(level.log->Contains(Engine::LogLevel::Warning, "Spanker has no ragdoll template"));
}

TEST(SpankerTest, AnOpponentWithoutASpankTargetIsALoadErrorAndARunnerWithoutOneIsStillBoosted) {
    {
        SpankerLevel level;
        // A complete opponent loses just its spank target, so the error can be traced to that one
        // field.
        json opponent = RaceTest::OpponentDescription({});
        for (json& component : opponent["components"])
            if (component["type"] == "AIController")
                component["fields"].erase("spankTarget");
        // The level lends its assets as well as its types: the description refers to the data and
        // the animator controller that the fixture has added.
        EXPECT_THAT(
            LoadErrors(level,
                       json::array({SpankerLevel::SpankerDescription(SpankerSetup{.aimedAtOpponent = true}),
                                    RaceTest::OpponentTrackDescription({}), opponent})),
            Contains(HasSubstr("testAI has no spankTarget")));
    }
    SpankerLevel level(SpankerSetup{.runnerHasSpankTarget = false});
    level.PassThrough(0.2f);
    level.Run(0.3f);
    EXPECT_GT(level.runner().Speed(), NormalSpeed);
    EXPECT_FALSE(level.Exists("SpankHit"));
    // The default tag is "Right", so the left hand would have reached for her. Without a target it
    // is never aimed.
    EXPECT_EQ(level.ik->leftHandEffector().target(), nullptr);
    // The runner's missing target is logged as an error, where a missing template gives a warning.
    EXPECT_TRUE(level.log->Contains(Engine::LogLevel::Error, "without a spank target"));
}

} // namespace
} // namespace SpankerTest
