/*
 * Turns script text into a list of pointer steps, and a single step back into a line that the same
 * parser accepts. ParseInputScript cuts each line into words and hands them to ParseScene or
 * ParseStep, carrying from line to line the time of the last step and whether a scene line has
 * been seen. Errors travel as strings, empty meaning good, and the first one ends the reading.
 * Nothing is kept between calls.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <sstream>

namespace Velmora::App {

namespace {

using Action = Engine::ScriptedInput::Action;

constexpr float ScreenWidth = 1080.0f;
constexpr float ScreenHeight = 1920.0f;

// from_chars takes a leading number and reports where it stopped, so the whole word counts only if
// it stopped at the end: "1.5" passes, "1.5s" does not. It also reads "inf" and "nan", which
// isfinite turns away.
bool ParseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

std::string StripComment(const std::string& line) {
    const std::size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

// One line's step, or the reason it is not one.
std::string ParseStep(const std::vector<std::string>& words, double previousTime,
                      Engine::ScriptedInput::Step& step) {
    double time = 0.0;
    if (!ParseNumber(words[0], time) || time < 0.0)
        return fmt::format("\"{}\" is not a time in seconds", words[0]);
    // Equal times pass, so a down and an up may share one time, as a recorded tap does.
    if (time < previousTime)
        return fmt::format("time {} comes before the previous event's {}", words[0], previousTime);
    step.time = time;
    if (words.size() < 2)
        return "an event needs an action: down, move or up";
    const std::string& action = words[1];
    if (action == "up") {
        if (words.size() != 2)
            return "\"up\" takes no position";
        step.action = Action::Up;
        return {};
    }
    if (action != "down" && action != "move")
        return fmt::format("unknown action \"{}\" (expected down, move or up)", action);
    step.action = action == "down" ? Action::Down : Action::Move;
    if (words.size() != 4)
        return fmt::format("\"{}\" takes a position: X Y", action);
    double x = 0.0;
    double y = 0.0;
    if (!ParseNumber(words[2], x) || !ParseNumber(words[3], y))
        return "the position must be two numbers of pixels";
    // The edges count as inside: 1080 1920 is accepted, 1080.5 1920 is not. The test runs on the
    // doubles, before they are narrowed to float.
    if (x < 0.0 || x > ScreenWidth || y < 0.0 || y > ScreenHeight)
        return fmt::format("position {} {} is outside the 1080 x 1920 screen", words[2], words[3]);
    step.position = {static_cast<float>(x), static_cast<float>(y)};
    return {};
}

// A "scene" line; `mayStart` is false when events came before the script's first one.
std::string ParseScene(const std::vector<std::string>& words, bool mayStart) {
    if (words.size() != 1)
        return "\"scene\" takes nothing after it";
    if (!mayStart)
        return "the first \"scene\" line comes after events; in a script with scene lines every event "
               "follows one";
    return {};
}

} // namespace

InputScriptResult ParseInputScript(std::istream& text) {
    InputScriptResult result;
    std::string line;
    double previousTime = 0.0;
    bool divided = false;
    for (int number = 1; std::getline(text, line); ++number) {
        std::istringstream words(StripComment(line));
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        Engine::ScriptedInput::Step step{};
        // The first scene line is allowed only while no step has been stored, later ones always.
        // So "0.5 up" followed by "scene" fails, while "scene", "0.5 up", "scene" passes.
        std::string error = parts[0] == "scene" ? ParseScene(parts, divided || result.steps.empty())
                                                : ParseStep(parts, previousTime, step);
        if (!error.empty()) {
            // The steps read so far are dropped, so a failed result never holds half a script. The
            // number counts blank and comment lines too.
            result.steps.clear();
            result.error = fmt::format("line {}: {}", number, error);
            return result;
        }
        if (parts[0] == "scene") {
            // The zero time becomes previousTime below, so a part may begin at 0.2 although the
            // one before it ended at 30.
            step = {0.0, Action::Scene, {}};
            divided = true;
        }
        previousTime = step.time;
        result.steps.push_back(step);
    }
    return result;
}

std::string InputScriptLine(const Engine::ScriptedInput::Step& step) {
    // For example 1.23456 becomes 12345.6, then 12345, and is written 1.2345; formatting alone
    // would round it up to 1.2346. The nine significant digits of the positions are enough to read
    // back the very same float.
    const double time = std::floor(step.time * 10000.0) / 10000.0;
    switch (step.action) {
    case Action::Down:
        return fmt::format("{:.4f} down {:.9g} {:.9g}", time, step.position.x, step.position.y);
    case Action::Move:
        return fmt::format("{:.4f} move {:.9g} {:.9g}", time, step.position.x, step.position.y);
    case Action::Up:
        return fmt::format("{:.4f} up", time);
    case Action::Scene:
        break;
    }
    return "scene";
}

} // namespace Velmora::App
