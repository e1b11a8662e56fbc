// WindowOptions: how the window front end opens and runs, as the command line sets it.
#pragma once

#include <filesystem>
#include <string>

namespace Velmora::App {

struct WindowOptions {
    // Window pixels; the game's portrait screen is fitted into whatever size the window has.
    int width = 720;
    int height = 1280;
    std::string title = "Velmora";
    // With frames > 0 the window runs that many frames and closes; a screenshot file, if given, is
    // written from the last one.
    int frames = 0;
    std::filesystem::path screenshotFile;
    // Seconds of game time per frame; 0 runs on the real clock. A run of a fixed number of frames
    // with 0 here uses 1/60 s, so that its screenshot is the same on every machine.
    float fixedDeltaSeconds = 0.0f;
    // Presenting waits for the display's refresh; a run of a fixed number of frames never waits.
    bool vsync = true;
    // The template that F1 opens, as a path from the content root.
    std::string debugMenuTemplate = "Templates/UI/DebugMenu.json";
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

} // namespace Velmora::App
