// Gates and coffee cups: what each does to the runner, that only the runner uses a gate up and only
// once, and that a cup breathes on while the game is paused.
#include "tests/game/Environment/TrackFixture.h"

#include <gmock/gmock.h>

namespace TrackTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct EffectCase {
    const char* element;
    float speed;
    int boostEffects;
    int deBoostEffects;
    bool sip;
};

TEST(GateAndCupTest, EachElementChangesTheRunnersStageWithItsEffectAndTheCupSipsAndDisappears) {
    const EffectCase cases[] = {
        {"PositiveGate", 40.0f, 1, 0, false},
        {"NegativeGate", 20.0f, 0, 1, false},
        {"Cup", 40.0f, 1, 0, true},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.element);
        TrackLevel level;
        const std::string element = c.element;
        if (element == "Cup")
            level.Enter<CoffeeCup>(element, "Runner");
        else
            level.Enter<Gate>(element, "Runner");

        EXPECT_FLOAT_EQ(level.runner().Speed(), c.speed);
        EXPECT_EQ(level.BoostEffects(), c.boostEffects);
        EXPECT_EQ(level.DeBoostEffects(), c.deBoostEffects);
        EXPECT_EQ(level.Boosts(), c.boostEffects);
        if (c.sip) {
            EXPECT_THAT(level.SoundsPlayed(), ElementsAre("coffee_sip"));
        } else {
            EXPECT_THAT(level.SoundsPlayed(), IsEmpty());
        }
        EXPECT_EQ(level.Exists("Cup"), !c.sip);
        // A destroyed cup's endless breathing ends with it; by now the intro's tweens are over too.
        level.Run(4.5f);
        if (c.sip) {
            EXPECT_EQ(Engine::TweenEngine::Of(level.runtime).ActiveCount(), 0u);
        }
    }
}

TEST(GateAndCupTest, OnlyTheRunnerUsesAGateUpAndOnlyOnce) {
    TrackLevel level;
    level.Enter<Gate>("PositiveGate", "Opponent");
    level.Enter<CoffeeCup>("Cup", "Opponent");
    EXPECT_FLOAT_EQ(level.runner().Speed(), 30.0f);
    EXPECT_TRUE(level.Exists("Cup"));

    level.Enter<Gate>("PositiveGate", "Runner");
    level.Enter<Gate>("PositiveGate", "Runner");
    EXPECT_EQ(level.Boosts(), 1);
    EXPECT_EQ(level.BoostEffects(), 1);
}

TEST(GateAndCupTest, ACupBreathesBetweenScale1And125EverySecondAndAHalfAlsoWhilePaused) {
    TrackLevel level;
    level.runtime.time().SetTimeScale(0.0f);
    Engine::Transform& cup = level.Object("Cup").transform();
    const auto scale = [&] { return cup.localScale().x; };

    // The fixture's first frame already breathed for one step.
    level.Run(0.72f);
    EXPECT_NEAR(scale(), 1.25f, 0.001f);
    level.Run(0.76f);
    EXPECT_NEAR(scale(), 1.0f, 0.001f);
    level.Run(0.74f);
    EXPECT_NEAR(scale(), 1.25f, 0.001f);
    EXPECT_EQ(cup.localScale(), Engine::Vector3(scale()));
}

} // namespace
} // namespace TrackTest
