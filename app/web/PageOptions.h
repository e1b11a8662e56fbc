// PageOptions: how the page plays, from its address's query ("?autopilot&seed=3&speed=4"), so that a
// link or a browser test chooses it. Unknown names and values that do not read are ignored: a
// player who edits the address still gets the game.
#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora::App {

struct PageOptions {
    // The autopilot steers the runner; taps still press the menus' buttons.
    bool autopilot = false;
    // The autopilot's skill, 0..1.
    float skill = 1.0f;
    std::uint64_t seed = 1;
    // Game frames run for every frame the browser shows, each as long as the shown frame: the game
    // runs this many times as fast as the clock, for tests that play a whole level.
    int speed = 1;
};

// `query` is the address's search part, with or without its leading "?".
PageOptions ReadPageOptions(std::string_view query);

} // namespace Velmora::App
