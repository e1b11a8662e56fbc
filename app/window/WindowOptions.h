// WindowOptions: how the window front end opens and runs, as the command line sets it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class InputSource;
} // namespace Engine

namespace Velmora::App {

struct WindowOptions {
    // The size of a recording's window, so that its pictures are alike on every machine.
    static constexpr int RecordingWidth = 720;
    static constexpr int RecordingHeight = 1280;

    // Window pixels; 0 sizes the window from the display's usable area. Either way it keeps the game's
    // 9:16 shape and is shrunk to fit on the display.
    int width = 0;
    int height = 0;
    std::string title = "Velmora";
    // Written from the last frame when the window closes, if set.
    std::filesystem::path screenshotFile;
    // The game seconds of each frame; unset runs on the real clock. With it set, presenting never
    // waits for the display, so a recording runs as fast as it can draw.
    std::function<float()> frameSeconds;
    // Called after each frame; returning false closes the window.
    std::function<bool()> afterFrame;
    // With frameSeconds set, still pace the frames to the clock, as a person's recorded run needs.
    bool paced = false;
    // Wraps the window's pointer before the game reads it, as a person's recording does. While it is
    // set the pointer only steers: the widgets and F1 are left to what answers them in a replay too.
    std::function<std::shared_ptr<Engine::InputSource>(std::shared_ptr<Engine::InputSource>)> recordPointer;
    // Called after each frame, after afterFrame; a file it names gets a PNG of that frame.
    std::function<std::filesystem::path()> pictureFile;
    // The game's pointer, when a script or the autopilot steers; null for the window's mouse and
    // touch. Either way the mouse works the menus' widgets.
    std::shared_ptr<Engine::InputSource> steering;
    // Presenting waits for the display's refresh.
    bool vsync = true;
    // Let SDL, its drivers and OpenGL print their own messages to standard error.
    bool verbose = false;
    // The template that F1 opens, as a path from the content root.
    std::string debugMenuTemplate = "Templates/UI/DebugMenu.json";
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

} // namespace Velmora::App
