// WindowFrontEnd: the game in a window. It owns the window and its OpenGL context and, each frame,
// turns window events into the game's pointer and widget actions, runs one frame of the game, and
// draws the shapes, particles and widgets of what is loaded. The program runs it through Run; tests
// drive it frame by frame and read what it drew.
#pragma once

#include "app/frontend/GameView.h"
#include "app/window/WindowOptions.h"
#include "app/window/WindowPlacement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

struct SDL_Window;
struct SDL_KeyboardEvent;
struct SDL_TouchFingerEvent;
union SDL_Event;

namespace Velmora::App {

class WindowFrontEnd {
public:
    // Opens the window over `game`, which must outlive it, and makes the window the game's pointer.
    // Null, with the reason in `error`, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<WindowFrontEnd> Open(Quenwick::Velmora::GameRuntime& game,
                                                const WindowOptions& options, std::string& error);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Runs until the user quits or the options' afterFrame ends the run, then writes the screenshot
    // if one is asked for; the process's exit code (0, or 1 when the screenshot fails).
    int Run();
    // Handles the window's pending events, runs one game frame of `deltaSeconds` and draws it. What
    // it drew is shown by Present, or by the next Frame once its game frame has run. False once the
    // user asked to quit (Escape or closing the window); the frame did not run then.
    bool Frame(float deltaSeconds);
    // Shows the picture the last Frame drew, if it is not shown yet.
    void Present();
    // Draws what the last frame left, without running the game, and reads it back; without
    // `widgets` the 3D view alone.
    Screenshot Capture(bool widgets = true);
    // Writes Capture() as a PNG; empty when it worked, else what went wrong.
    std::string SaveScreenshot(const std::filesystem::path& file);

    // Opens the game's debug menu over whatever plays, as F1 does; a menu already open closes.
    void OpenDebugMenu();

    enum class MouseAction { Press, Move, Release };
    // Queues a left-button mouse event at `screenPoint` of the game's screen in the window's own
    // event queue, as the window system delivers one, for scripted runs; the next Frame handles it.
    void QueueMouse(MouseAction action, Engine::Vector2 screenPoint);

    // Where the game's screen is in the window now, in window pixels as events give them.
    ScreenViewport viewport() const;
    const SceneContents& contents() const { return view_->contents(); }

private:
    WindowFrontEnd(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options);
    bool OpenWindow(std::string& error);
    bool OpenContext(std::string& error);
    WindowRect PlaceOnDisplay(const WindowBorders& borders) const;
    void FitFrameOnDisplay();
    void HandleEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    Engine::Vector2 ToScreen(Engine::Vector2 windowPixel) const { return viewport().ToScreen(windowPixel); }
    Engine::Vector2 FingerPixel(const SDL_TouchFingerEvent& finger) const;
    void Draw(bool widgets = true);
    void WaitForFrameRate(std::uint64_t frameStart) const;
    // SaveScreenshot to `file`, if it names one, logging what went wrong; false when it failed.
    bool SavePicture(const std::filesystem::path& file);

    Quenwick::Velmora::GameRuntime& game_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GameView> view_;
    // The finger that acts as the pointer while it is down; -1 for none.
    std::int64_t finger_ = -1;
    bool quit_ = false;
    // Whether the last Frame's picture is drawn but not yet shown.
    bool unshown_ = false;
};

} // namespace Velmora::App
