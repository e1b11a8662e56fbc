// The window front end's entry points for the program: whether a window can open here, the sound
// device as the game's audio backend, and playing the game in a window until it is closed. The
// program reaches them through the module's one exported function, VelmoraWindowModule.
#pragma once

#include "app/window/WindowOptions.h"
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

// True when a display is there to open a window on: an X or Wayland display that the environment
// names and SDL can open, or whatever video driver SDL_VIDEODRIVER chooses. The program asks only
// where the environment names one of them, and does not even load the module elsewhere. SDL's
// messages reach standard error only when `verbose`.
bool DisplayAvailable(bool verbose);
// A backend over the default sound device, for GameRuntimeOptions::audio; it plays nothing, silently
// unless `verbose`, where there is no device.
std::unique_ptr<Engine::AudioBackend> MakeWindowAudio(bool verbose);
// Plays `game` in a window as `options` say, from whatever scene it has loaded or asked for; returns
// the process's exit code: 0 when the player quit or the run ended, 1 when the window cannot open or
// the screenshot cannot be written (the reason is logged).
int PlayInWindow(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options);

// The entry points above, as the module gives them to the program that loaded it.
struct WindowModule {
    // The name of the module's exported function (below).
    static constexpr const char* Entry = "VelmoraWindowModule";

    bool (*displayAvailable)(bool verbose);
    std::unique_ptr<Engine::AudioBackend> (*makeAudio)(bool verbose);
    int (*play)(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options);
};

} // namespace Velmora::App

// The module's one exported function, by the name the program looks for.
extern "C" const Velmora::App::WindowModule* VelmoraWindowModule();
