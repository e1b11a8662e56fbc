// The input script of a headless run: one pointer event a line, "TIME down X Y", "TIME move X Y" or
// "TIME up", with TIME in seconds since the current level's scene loaded and X, Y in pixels on the
// 1080 x 1920 screen (x from the left edge, y from the bottom edge). "#" starts a comment.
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

} // namespace Velmora::App
