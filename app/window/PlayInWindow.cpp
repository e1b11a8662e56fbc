// The window front end's entry points.
#include "app/window/PlayInWindow.h"

#include "app/window/MutedStandardError.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/WindowFrontEnd.h"
#include "game/GameRuntime.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>

namespace Velmora::App {

bool DisplayAvailable(bool verbose) {
    // A video driver chosen by name is the user's choice, whatever it draws on.
    const char* driverChosen = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = driverChosen != nullptr && *driverChosen != '\0';
    const MutedStandardError muted(verbose);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Without a screen SDL falls back to drivers that draw into memory; those are no display.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const bool available =
        (chosen || (driver != "offscreen" && driver != "dummy")) && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

std::unique_ptr<Engine::AudioBackend> MakeWindowAudio(bool verbose) {
    return std::make_unique<SdlAudioBackend>(verbose);
}

int PlayInWindow(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options) {
    std::string error;
    const std::unique_ptr<WindowFrontEnd> frontEnd = WindowFrontEnd::Open(game, options, error);
    if (frontEnd == nullptr) {
        game.runtime().log().Error("window: {}{}", error,
                                   options.verbose ? "" : " (--verbose shows what the libraries said)");
        return 1;
    }
    return frontEnd->Run();
}

} // namespace Velmora::App

const Velmora::App::WindowModule* VelmoraWindowModule() {
    static constexpr Velmora::App::WindowModule module{
        Velmora::App::DisplayAvailable, Velmora::App::MakeWindowAudio, Velmora::App::PlayInWindow};
    return &module;
}
