// The hugger fat man: what a runner entry does for each type and tag, when it leaves her alone, and
// what a solid contact does before and after it has acted, and its idle variations.
#include "engine/core/Random.h"
#include "tests/game/FatMan/FatManFixture.h"

#include <gmock/gmock.h>

namespace FatManTest {
namespace {

// The tackler hits before it animates, so its clips follow her already slowed to the low stage; the
// pusher animates at the speed she came in with.
constexpr float TackleAnimationSpeed = 20.0f * 0.125f;
// Both rates are an eighth of her speed: 20 gives 2.5 for the tackle and 30 gives 3.75 for the
// push, so the value shows whether the speed was read before or after the hit.
constexpr float PushAnimationSpeed = 30.0f * 0.125f;

// The two trigger names are looked up on different animators, the fat man's and the runner's.
// `left` is the expected side.
struct ActCase {
    const char* type;
    const char* tag;
    const char* fatManTrigger;
    const char* runnerReaction;
    float animationSpeed;
    bool left;
};

// The pusher's turn shows its side; the tackler's side is the animator's "IsLeft".
bool ActedLeft(FatManLevel& level, const ActCase& c) {
    // The cast to std::string makes this a comparison of text; two char pointers would compare by
    // address.
    if (std::string(c.type) == "Tackle")
        return level.animator->GetBool("IsLeft");
    // DeltaAngle gives the signed turn from 0, so a yaw stored as 270 comes out as -90 and the
    // sign alone tells the side.
    const float yaw =
        Engine::Math::DeltaAngle(0.0f, level.Object("FatMan/Shape").transform().localEulerAngles().y);
    EXPECT_NEAR(std::abs(yaw), 90.0f, 1e-3f);
    return yaw < 0.0f;
}

TEST(HuggerFatManTest, ARunnerEntryTacklesHerBodyOrPushesHerHeadOnTheTaggedSide) {
    // Only the exact tag "Left" means left. Another casing or an empty tag falls to the right, for
    // both types.
    const ActCase cases[] = {
        {"Tackle", "Left", "Tackling", "HitBody", TackleAnimationSpeed, true},
        {"Tackle", "left", "Tackling", "HitBody", TackleAnimationSpeed, false},
        {"Tackle", "Right", "Tackling", "HitBody", TackleAnimationSpeed, false},
        {"Push", "Left", "Pushing", "HitHead", PushAnimationSpeed, true},
        {"Push", "LEFT", "Pushing", "HitHead", PushAnimationSpeed, false},
        {"Push", "", "Pushing", "HitHead", PushAnimationSpeed, false},
    };
    for (const ActCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " tagged '" + c.tag + "'");
        // Each row needs a new level, because a fat man that has acted ignores later entries.
        FatManLevel level(c.type, c.tag);
        level.EnterVolume("Runner");
        // The push turns the shape by a quarter, and ActedLeft expects that turn to be complete,
        // so frames must pass before the checks.
        level.Run(0.3f);

        EXPECT_EQ(level.animator->TriggerCount(c.fatManTrigger), 1);
        EXPECT_FLOAT_EQ(level.animator->GetFloat("Speed"), c.animationSpeed);
        EXPECT_EQ(ActedLeft(level, c), c.left);
        EXPECT_EQ(level.RunnerTrigger(c.runnerReaction), 1);
        EXPECT_EQ(level.unbalances, 1);
    }
}

TEST(HuggerFatManTest, OnlyTheRunnersFirstEntryCountsAndContactsNoLongerKnockItOver) {
    // A push answers with HitHead and a solid contact with HitBody, so with this type the checks
    // below can tell which of the two reached her.
    FatManLevel level("Push");
    // The chaser's entry must not use up the single action: the runner's entry after it still has
    // to push.
    level.EnterVolume("Chaser");
    EXPECT_EQ(level.animator->TriggerCount("Pushing"), 0);

    level.EnterVolume("Runner");
    // No frame runs between the two entries, so the first must block the second at once and not at
    // the next update.
    level.EnterVolume("Runner");
    level.Touch("Runner");
    level.Touch("Chaser");
    level.Run(0.1f);

    EXPECT_EQ(level.animator->TriggerCount("Pushing"), 1);
    EXPECT_EQ(level.RunnerTrigger("HitHead"), 1);
    EXPECT_EQ(level.RunnerTrigger("HitBody"), 0);
    EXPECT_EQ(level.unbalances, 1);
    EXPECT_TRUE(level.Exists("FatMan"));
    EXPECT_FALSE(level.Exists("FatManRagDoll"));
}

TEST(HuggerFatManTest, AJumpingRunnerIsLeftAloneAndTheFatManWaitsForHerNextEntry) {
    FatManLevel level;
    level.runner().Jump();
    level.EnterVolume("Runner");
    EXPECT_EQ(level.animator->TriggerCount("Tackling"), 0);
    EXPECT_EQ(level.unbalances, 0);

    // The cap of 100 frames turns a jump that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 100 && level.runner().IsJumping(); ++i)
        level.runtime.Frame(LevelTest::Step);
    ASSERT_FALSE(level.runner().IsJumping());
    level.EnterVolume("Runner");
    EXPECT_EQ(level.animator->TriggerCount("Tackling"), 1);
    EXPECT_EQ(level.unbalances, 1);
}

TEST(HuggerFatManTest, ACaughtRunnerIsStillTackledAtHerCaughtSpeed) {
    FatManLevel level;
    level.manager().FollowerAICatchPlayer(level.runnerTransform().position(), 2.5f);
    ASSERT_TRUE(level.runner().IsDead());

    level.EnterVolume("Runner");
    EXPECT_EQ(level.animator->TriggerCount("Tackling"), 1);
    // The catch changes her speed, so the expectation uses her current one instead of a constant.
    // No frame runs after the entry, so both sides see the same speed.
    EXPECT_FLOAT_EQ(level.animator->GetFloat("Speed"), level.runner().Speed() * 0.125f);
    EXPECT_EQ(level.RunnerTrigger("HitBody"), 1);
}

// `runnerHits` serves three counts at once: her HitBody trigger, the unbalance events and the info
// log line.
struct ContactCase {
    const char* by;
    int runnerHits;
};

TEST(HuggerFatManTest, AContactWhileIdleKnocksItOverAndHitsOnlyARunner) {
    for (const ContactCase c : {ContactCase{"Runner", 1}, ContactCase{"Chaser", 0}}) {
        SCOPED_TRACE(c.by);
        FatManLevel level;
        level.Touch(c.by);
        level.runtime.Frame(LevelTest::Step);

        EXPECT_FALSE(level.Exists("FatMan"));
        EXPECT_EQ(level.RunnerTrigger("HitBody"), c.runnerHits);
        EXPECT_EQ(level.unbalances, c.runnerHits);
        EXPECT_EQ(level.log->Count(Engine::LogLevel::Info, "Runner     FatMan"), c.runnerHits);
        ASSERT_TRUE(level.Exists("FatManRagDoll"));
        EXPECT_THAT(level.Object("FatManRagDoll").transform().position(),
                    LevelTest::Near(FatManPosition + ShapeOffset));

        // These two runs bracket a lifetime of about 16 seconds: the ragdoll is still there after
        // 15.9 and gone after 16.1.
        level.Run(15.9f);
        EXPECT_TRUE(level.Exists("FatManRagDoll"));
        level.Run(0.2f);
        EXPECT_FALSE(level.Exists("FatManRagDoll"));
    }
}

TEST(HuggerFatManTest, DrawsItsIdleVariationEverySecondFrom0To2UntilItFalls) {
    FatManLevel level;
    // This is a copy of the generator, so it repeats the level's draws without disturbing them.
    // Anything else in the level that drew from the shared generator would put the two out of
    // step.
    Engine::Random expected = level.runtime.random();
    // The half second puts each sample midway between two draws, at 1.5, 2.5 and so on, so frame
    // rounding cannot shift a draw across a check.
    level.Run(0.5f);
    for (int second = 1; second <= 8; ++second) {
        level.Run(1.0f);
        EXPECT_EQ(level.animator->GetInteger("RandomNumber"), expected.Range(0, 3)) << second;
    }

    level.Touch("Chaser");
    level.Run(3.0f);
    // Equal results show that both generators are at the same point. The range of about a million
    // values makes a chance match unlikely, where 0 to 2 would often hide an extra draw.
    EXPECT_EQ(level.runtime.random().Range(0, 1 << 20), expected.Range(0, 1 << 20))
        << "no draws after the fall";
}

TEST(HuggerFatManTest, AMissingRagDollIsAContentErrorAndTheFallStillHappensWithoutOne) {
    FatManLevel level;
    const Engine::AssetType& dataType = *level.runtime.types().FindAsset("FatMan.Data");
    const Engine::ComponentType& fatManType = level.runtime.types().Of<HuggerFatMan>();
    // Both checks pass on complete content first, so the faults found below come from what is
    // taken away.
    EXPECT_THAT(dataType.Check(*level.data), ::testing::IsEmpty());
    EXPECT_THAT(fatManType.Check(*level.fatMan, level.runtime.types()), ::testing::IsEmpty());

    // With its template destroyed, the data's reference counts as unset, although the field was
    // filled when the asset was read.
    level.ragDoll->Destroy();
    EXPECT_EQ(Engine::FaultsText(dataType.Check(*level.data)), "ragDollPrefab: must be set");
    Engine::GameObject& bare = level.runtime.CreateObject("Bare");
    // A component added in code has none of its references filled, so the text is searched for the
    // data fault and not compared whole.
    EXPECT_THAT(
        Engine::FaultsText(fatManType.Check(bare.AddComponent<HuggerFatMan>(), level.runtime.types())),
        ::testing::HasSubstr("data: must be set"));
    level.runtime.Destroy(bare);

    level.Touch("Runner");
    level.runtime.Frame(LevelTest::Step);
    EXPECT_FALSE(level.Exists("FatMan"));
    EXPECT_EQ(level.unbalances, 1);
    EXPECT_TRUE(level.log->Contains(Engine::LogLevel::Warning, "FatMan has no ragdoll template"));
}

} // namespace
} // namespace FatManTest
