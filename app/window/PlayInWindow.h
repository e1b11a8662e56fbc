// The window front end's entry points for the program: whether a window can open here, the sound
// device as the game's audio backend, and playing the game in a window until the player quits.
#pragma once

#include "app/window/WindowOptions.h"
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

// True when a display is there to open a window on.
bool DisplayAvailable();
// A backend over the default sound device, for GameRuntimeOptions::audio; it plays nothing, silently,
// where there is no device.
std::unique_ptr<Engine::AudioBackend> MakeWindowAudio();
// Plays `game` in a window as `options` say, from whatever scene it has loaded or asked for; returns
// the process's exit code: 0 when the player quit or the frames ran out, 1 when the window cannot open
// or the screenshot cannot be written (the reason is logged).
int PlayInWindow(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options);

} // namespace Velmora::App
