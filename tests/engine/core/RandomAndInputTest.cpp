// The shared random generator's ranges and seeding, and the scripted pointer timeline.
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace EngineTest {
namespace {

TEST(Random, IntegerRangeExcludesItsUpperEndAndReachesEveryValue) {
    Engine::Random random(7);
    // The range holds five values, -2 to 2. With 1000 draws, one that is missing from the set
    // can't be reached, rather than being bad luck.
    std::set<int> seen;
    for (int draw = 0; draw < 1000; ++draw) {
        const int value = random.Range(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives its lower end.
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Random, FloatRangeStaysInsideAndTheSameSeedGivesTheSameSequence) {
    Engine::Random a(42);
    Engine::Random b(42);
    Engine::Random other(43);
    bool differs = false;
    for (int draw = 0; draw < 100; ++draw) {
        const float value = a.Range(1.5f, 2.5f);
        EXPECT_GE(value, 1.5f);
        // Unlike the integer range, this one may return its upper end.
        EXPECT_LE(value, 2.5f);
        EXPECT_EQ(value, b.Range(1.5f, 2.5f));
        // One differing draw is enough: after it the short circuit stops drawing from other. Until
        // then all three generators advance together, so draws of the same index are compared.
        differs = differs || value != other.Range(1.5f, 2.5f);
    }
    EXPECT_TRUE(differs);
}

TEST(ScriptedInput, PointerFollowsTheTimelineAndRestartsWithANewScene) {
    using Action = Engine::ScriptedInput::Action;
    Engine::Runtime runtime;
    runtime.input().SetSource(
        std::make_shared<Engine::ScriptedInput>(std::vector<Engine::ScriptedInput::Step>{
            {0.1, Action::Down, {540, 960}}, {0.2, Action::Move, {800, 960}}, {0.3, Action::Up, {}}}));
    const Engine::Input& input = runtime.input();

    struct Expect {
        bool pressed, held, released;
        float x;
    };
    // One row per frame of 0.05 s, with step times counted from the scene's start: the press at
    // 0.1 comes in the second frame, the move at 0.2 in the fourth, the release at 0.3 in the
    // sixth. The pressing frame counts as held, the releasing one does not. The Up step's empty
    // position is not taken over, so x stays 800.
    const Expect frames[] = {{false, false, false, 0},  {true, true, false, 540},  {false, true, false, 540},
                             {false, true, false, 800}, {false, true, false, 800}, {false, false, true, 800},
                             {false, false, false, 800}};
    for (const Expect& expected : frames) {
        runtime.Frame(0.05f);
        EXPECT_EQ(input.pointerPressed(), expected.pressed) << runtime.time().unscaledTime();
        EXPECT_EQ(input.pointerHeld(), expected.held) << runtime.time().unscaledTime();
        EXPECT_EQ(input.pointerReleased(), expected.released) << runtime.time().unscaledTime();
        EXPECT_FLOAT_EQ(input.pointerPosition().x, expected.x) << runtime.time().unscaledTime();
    }

    // By now 0.35 s have played, past every step, so a press within the next 0.1 s needs a
    // timeline that counts from zero again.
    runtime.ActivateScene(runtime.NewScene("Next"));
    runtime.Frame(0.1f);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 540.0f);
}

// A recording: each scene that loads plays its own part, and once the parts run out the pointer stays
// up. Its first part is the scene in play when the source is set.
TEST(ScriptedInput, APartPerSceneWhereSceneStepsDivideTheSteps) {
    using Action = Engine::ScriptedInput::Action;
    Engine::Runtime runtime;
    runtime.input().SetSource(std::make_shared<Engine::ScriptedInput>(
        std::vector<Engine::ScriptedInput::Step>{{0.0, Action::Scene, {}},
                                                 {0.1, Action::Down, {100, 960}},
                                                 {0.0, Action::Scene, {}},
                                                 {0.1, Action::Down, {900, 960}},
                                                 {0.2, Action::Up, {}}}));
    const Engine::Input& input = runtime.input();
    // Stops at the first press, so the second part is left before its Up at 0.2, and the final
    // check covers a part cut short while the pointer is down.
    const auto pressedAt = [&]() -> std::optional<float> {
        for (int frame = 0; frame < 6; ++frame) {
            runtime.Frame(0.05f);
            if (input.pointerPressed())
                return input.pointerPosition().x;
        }
        return std::nullopt;
    };
    EXPECT_EQ(pressedAt(), 100.0f);
    runtime.ActivateScene(runtime.NewScene("Second"));
    // The first part has no Up: the pointer was still down when the scene changed, yet this must
    // count as a new press.
    EXPECT_EQ(pressedAt(), 900.0f);
    runtime.ActivateScene(runtime.NewScene("Third"));
    EXPECT_EQ(pressedAt(), std::nullopt);
    EXPECT_FALSE(input.pointerHeld());
}

} // namespace
} // namespace EngineTest
