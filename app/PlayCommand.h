// PlayCommand: `velmora play`. Reads the input script if there is one, checks the content, opens the
// game on the data directory, and plays it headless with the autopilot or the script, printing the
// run's events. The window front end is chosen in Run, once it exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace Velmora::App {

struct PlayOptions {
    // Play without a window even where one could open.
    bool headless = false;
    // An input script; empty lets the autopilot play.
    std::filesystem::path input;
    int levels = 3;
    std::uint64_t seed = 1;
    std::filesystem::path dataDirectory;
    std::filesystem::path contentDirectory;
    bool realtime = false;
    // The autopilot's skill, 0..1.
    float skill = 1.0f;
    bool json = false;
};

class PlayCommand {
public:
    // Plays as `options` say; events go to `out` (a terminal when `terminal`, which draws the status
    // line), problems to `err`. Returns the program's exit status (ExitStatus).
    static int Run(const PlayOptions& options, std::ostream& out, std::ostream& err, bool terminal);

private:
    static int PlayHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err, bool terminal);
};

} // namespace Velmora::App
