// Gates and coffee cups: what each does to the runner, that only the runner uses a gate up and only
// once, that a cup breathes on while the game is paused, and that the effects of a long run of gates
// leave her as they found her.
#include "engine/particles/ParticleTypes.h"
#include "tests/game/Environment/TrackFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The object tree of a template that ships in content/.
LevelTest::json ShippedTemplate(const std::string& path) {
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    std::ifstream file(std::filesystem::path(source != nullptr ? source : ".") / "content" / path);
    return LevelTest::json::parse(file).at("template");
}

TEST(GateAndCupTest, TheShippedEffectsOfALongRunOfGatesLeaveTheRunnerAsTheyFoundHer) {
    LevelTest::Level level;
    Engine::RegisterParticleTypes(level.runtime.types());
    level.AddTemplate("Effects/Boost.json", ShippedTemplate("Templates/Effects/Boost.json"));
    level.AddTemplate("Effects/DeBoost.json", ShippedTemplate("Templates/Effects/DeBoost.json"));
    // Thirty gates across the track, up and down in turn, one about every quarter of a second.
    json gates = json::array();
    for (int i = 0; i < 30; ++i)
        gates.push_back(
            {{"name", "Gate" + std::to_string(i)},
             {"position", {0, 0, 100 + 8 * i}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {20, 4, 1}}}}},
               {{"type", "Gate"}, {"fields", {{"mode", i % 2 == 0 ? "Positive" : "Negative"}}}}}}});
    level.BuildLevel(gates);
    const Engine::GameObject& runner = level.Object("Runner");
    std::size_t most = 0;
    for (int i = 0; i < static_cast<int>(14.0f / LevelTest::Step); ++i) {
        level.runtime.Frame(LevelTest::Step);
        most = std::max(most, runner.childCount());
    }

    EXPECT_EQ(level.manager().CurrentStatistics().positiveActionsCount, 15);
    EXPECT_LE(most, 4u);
    EXPECT_EQ(runner.childCount(), 0u);
}

} // namespace
} // namespace TrackTest
