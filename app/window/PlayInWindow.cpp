// The window front end's entry points.
#include "app/window/PlayInWindow.h"

#include "app/window/SdlAudioBackend.h"
#include "app/window/WindowFrontEnd.h"
#include "game/GameRuntime.h"

#include <SDL.h>
#include <string_view>

namespace Velmora::App {

bool DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Without a screen SDL falls back to drivers that draw into memory; those are no display.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const bool available = driver != "offscreen" && driver != "dummy" && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

std::unique_ptr<Engine::AudioBackend> MakeWindowAudio() {
    return std::make_unique<SdlAudioBackend>();
}

int PlayInWindow(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options) {
    std::string error;
    const std::unique_ptr<WindowFrontEnd> frontEnd = WindowFrontEnd::Open(game, options, error);
    if (frontEnd == nullptr) {
        game.runtime().log().Error("window: {}", error);
        return 1;
    }
    return frontEnd->Run();
}

} // namespace Velmora::App
