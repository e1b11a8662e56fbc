// PlayCommand: `velmora play`. Checks the content, opens the game on the data directory and plays it:
// in a window where one can open (and the program was built with the window front end), otherwise
// headless, printing the run's events. The mouse steers in a window; the autopilot or an input
// script steers headless, and in a window when asked for.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/ScriptedInput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

struct WindowModule;

struct PlayOptions {
    // Play without a window even where one could open.
    bool headless = false;
    // Play in a window, and fail where none can open rather than play headless.
    bool window = false;
    // Window only: stop after this many frames of 1/60 s, counted from the first level's start.
    std::optional<int> frames;
    // Window only: where to write a PNG of the last frame when the window closes.
    std::filesystem::path screenshot;
    // Window only: a PNG of frame `frame`, counted as `frames` counts, written to `file`.
    struct Picture {
        int frame = 0;
        std::filesystem::path file;
    };
    std::vector<Picture> pictures;
    // An input script, which steers instead of the autopilot or the mouse.
    std::filesystem::path input;
    // Unset: 3 levels headless; in a window, as many as are played before it is closed.
    std::optional<int> levels;
    std::uint64_t seed = 1;
    std::filesystem::path dataDirectory;
    std::filesystem::path contentDirectory;
    // Headless only: pace the run to the wall clock; a window always runs at the real pace.
    bool realtime = false;
    // The autopilot's skill, 0..1. Unset: headless, the autopilot steers at 1 unless a script does;
    // in a window the mouse steers.
    std::optional<float> skill;
    bool json = false;
    // Window only: write the mouse's steering to this file as an input script (WindowRecording).
    std::filesystem::path record;
    // Let the window's and sound device's libraries print their own messages to standard error.
    bool verbose = false;
};

class PlayCommand {
public:
    // Plays as `options` say; events go to `out` (a terminal when `terminal`, which draws the status
    // line), problems to `err`. Returns the program's exit status (ExitStatus).
    static int Run(const PlayOptions& options, std::ostream& out, std::ostream& err, bool terminal);

private:
    // The input script's steps; none without --input.
    using Script = std::optional<std::vector<Engine::ScriptedInput::Step>>;

    static bool WindowBuilt();
    // Whether the environment names a display or a video driver; where it names none, no window is
    // tried, and the window front end's module is not loaded.
    static bool DisplayNamed();
    // The options that a headless run cannot honour, as a usage error; empty when there are none.
    static std::string Unhonoured(const PlayOptions& options);
    // What steers the runner: the script, else the autopilot at `skill` (if any); null leaves the
    // runtime's input as it is (the window's mouse).
    static std::shared_ptr<Engine::InputSource> Steering(Engine::Runtime& runtime, Script script,
                                                         std::optional<float> skill, std::uint64_t seed);
    // The game on the checked content, or null after telling `err` every content error.
    static std::unique_ptr<Quenwick::Velmora::GameRuntime>
    OpenGame(const PlayOptions& options, std::unique_ptr<Engine::AudioBackend> audio, std::ostream& err);
    static int PlayWindowed(const PlayOptions& options, const WindowModule& frontEnd, Script script,
                            std::ostream& out, std::ostream& err);
    static int PlayHeadless(const PlayOptions& options, Script script, std::ostream& out, std::ostream& err,
                            bool terminal);
};

} // namespace Velmora::App
