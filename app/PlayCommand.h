// PlayCommand: `velmora play`. Checks the content, opens the game on the data directory and plays it:
// in a window where one can open (and the program was built with the window front end), otherwise
// headless with the autopilot or an input script, printing the run's events.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

struct PlayOptions {
    // Play without a window even where one could open.
    bool headless = false;
    // Play in a window even where no display was found (it fails there).
    bool window = false;
    // Window only: run this many frames (0: until the player quits), then write the screenshot.
    int frames = 0;
    std::filesystem::path screenshot;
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
    static bool WindowBuilt();
    static bool DisplayPresent();
    // The game on the checked content, or null after telling `err` every content error.
    static std::unique_ptr<Quenwick::Velmora::GameRuntime>
    OpenGame(const PlayOptions& options, std::unique_ptr<Engine::AudioBackend> audio, std::ostream& err);
    static int PlayWindowed(const PlayOptions& options, std::ostream& err);
    static int PlayHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err, bool terminal);
};

} // namespace Velmora::App
