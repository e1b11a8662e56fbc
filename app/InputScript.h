// The input script of a headless run: one pointer event a line, "TIME down X Y", "TIME move X Y" or
// "TIME up", with TIME in seconds since the current level's scene loaded and X, Y in pixels on the
// 1080 x 1920 screen (x from the left edge, y from the bottom edge). "#" starts a comment. A script
// without "scene" lines starts again at each scene; a line "scene" starts the part of the next scene
// to load (a recording has one for each), and every event of such a script follows one.
#pragma once

#include "engine/core/ScriptedInput.h"

#include <istream>
#include <string>
#include <vector>

namespace Velmora::App {

struct InputScriptResult {
    std::vector<Engine::ScriptedInput::Step> steps;
    // Empty when the script is good; otherwise "line N: what is wrong".
    std::string error;
};

// Reads a whole script; stops at the first bad line.
InputScriptResult ParseInputScript(std::istream& text);
// `step` as its line of a script, without the line end. The time is rounded down to a ten-thousandth,
// so that the line is read back at the same frame, never a frame late.
std::string InputScriptLine(const Engine::ScriptedInput::Step& step);

} // namespace Velmora::App
