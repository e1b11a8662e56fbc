// The input script format: good lines become pointer steps, and a bad line ends the read with its
// number and what is wrong.
#include "app/InputScript.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Action = Engine::ScriptedInput::Action;

// ParseInputScript reads from a stream, so the script text is wrapped in one. Every test here
// parses through this helper and reads an empty error as success.
Velmora::App::InputScriptResult Parse(const std::string& text) {
    std::istringstream stream(text);
    return Velmora::App::ParseInputScript(stream);
}

TEST(InputScript, ReadsEventsCommentsAndBlankLines) {
    // Five lines give three steps: the comment line and the blank line add none, and the comment
    // after the move is dropped. The time may be a whole number, as in "4 up".
    const auto result = Parse("# steer right\n\n3.0 down 540 300\n3.5 move 800 300  # drag\n4 up\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Fatal, as the lines below index into the steps.
    ASSERT_EQ(result.steps.size(), 3u);
    EXPECT_DOUBLE_EQ(result.steps[0].time, 3.0);
    EXPECT_EQ(result.steps[0].action, Action::Down);
    EXPECT_FLOAT_EQ(result.steps[0].position.x, 540.0f);
    EXPECT_EQ(result.steps[1].action, Action::Move);
    EXPECT_FLOAT_EQ(result.steps[1].position.x, 800.0f);
    EXPECT_EQ(result.steps[2].action, Action::Up);
}

TEST(InputScript, SceneLinesStartAPartEachWhoseTimesStartAgain) {
    // Each scene line is a step of its own, so six lines give steps 0 to 5. The 0.25 after the
    // earlier 2 is accepted only because a scene line stands between them. The first scene line
    // has no events before the next one, which is allowed too.
    const auto result =
        Parse("scene  # Boot\nscene\n0.5 down 540 300\n2 up\nscene # Level2\n0.25 down 1 2\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.steps.size(), 6u);
    EXPECT_EQ(result.steps[0].action, Action::Scene);
    EXPECT_EQ(result.steps[1].action, Action::Scene);
    EXPECT_EQ(result.steps[4].action, Action::Scene);
    EXPECT_DOUBLE_EQ(result.steps[5].time, 0.25);
}

// What the recorder writes reads back as the same step, its time never later than it was.
TEST(InputScript, AWrittenLineReadsBackAsItsStep) {
    // The scene step leads, since a script with scene lines may not have events before the first
    // of them. Two times have more than four decimals, so writing them loses digits.
    const Engine::ScriptedInput::Step steps[] = {{0.0, Action::Scene, {}},
                                                 {1.016666650772, Action::Down, {123.456789f, 1919.99f}},
                                                 {2.5, Action::Move, {0.1f, 0.0f}},
                                                 {3.000049, Action::Up, {}}};
    std::string script;
    for (const auto& step : steps)
        script += Velmora::App::InputScriptLine(step) + "\n";
    // The time is cut, not rounded: 1.01666665 becomes 1.0166, not 1.0167. Positions get nine
    // significant digits, enough to restore any float exactly.
    EXPECT_EQ(Velmora::App::InputScriptLine(steps[1]), "1.0166 down 123.456787 1919.98999");
    const auto result = Parse(script);
    ASSERT_TRUE(result.error.empty()) << result.error << "\n" << script;
    ASSERT_EQ(result.steps.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.steps[i].action, steps[i].action);
        EXPECT_LE(result.steps[i].time, steps[i].time);
        // Cutting to four decimals loses less than 0.0001 s, so the time has a bound on both sides
        // while the position below must match exactly.
        EXPECT_GT(result.steps[i].time, steps[i].time - 1e-4);
        EXPECT_EQ(result.steps[i].position, steps[i].position);
    }
}

struct BadLine {
    // The whole script, in which one line is at fault.
    const char* script;
    // The complete message, compared for equality, so any change of wording in the parser has to
    // be made here too.
    const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLineAndTheFault) {
    const auto result = Parse(GetParam().script);
    EXPECT_EQ(result.error, GetParam().error);
    // No steps are handed out beside an error, even when good lines came before the bad one, as in
    // the "soon up" case.
    EXPECT_TRUE(result.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptErrors,
    ::testing::Values(
        BadLine{"1 down 10 10\nsoon up\n", "line 2: \"soon\" is not a time in seconds"},
        BadLine{"1 tap 10 10\n", "line 1: unknown action \"tap\" (expected down, move or up)"},
        BadLine{"1 down 10\n", "line 1: \"down\" takes a position: X Y"},
        BadLine{"1 up 10 10\n", "line 1: \"up\" takes no position"},
        BadLine{"1 move 10 abc\n", "line 1: the position must be two numbers of pixels"},
        BadLine{"1 down 2000 10\n", "line 1: position 2000 10 is outside the 1080 x 1920 screen"},
        BadLine{"2 down 1 1\n1 up\n", "line 2: time 1 comes before the previous event's 2"},
        BadLine{"-1 up\n", "line 1: \"-1\" is not a time in seconds"},
        BadLine{"1\n", "line 1: an event needs an action: down, move or up"},
        BadLine{"scene 2\n", "line 1: \"scene\" takes nothing after it"},
        BadLine{"1 down 1 1\nscene\n", "line 2: the first \"scene\" line comes after events; in a "
                                       "script with scene lines every event follows one"}));

} // namespace
