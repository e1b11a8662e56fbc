// WindowFrontEnd: the window's loop: events, one game frame, drawing, presenting.
#include "app/window/WindowFrontEnd.h"

#include "app/frontend/Gl.h"
#include "app/window/MutedStandardError.h"
#include "app/window/PngWriter.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Velmora::App {

namespace {

// Frames longer than this (a breakpoint, a dragged window) are taken as this long, so the game
// does not leap ahead.
constexpr float LongestFrame = 0.1f;
// The room taken for a display that tells nothing of its size.
constexpr int RoomlessWidth = 720;
constexpr int RoomlessHeight = 1280;

} // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(Quenwick::Velmora::GameRuntime& game,
                                                     const WindowOptions& options, std::string& error) {
    std::unique_ptr<WindowFrontEnd> frontEnd(new WindowFrontEnd(game, options));
    if (!frontEnd->OpenWindow(error))
        return nullptr;
    return frontEnd;
}

WindowFrontEnd::WindowFrontEnd(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options)
    : game_(game), options_(options) {}

WindowFrontEnd::~WindowFrontEnd() {
    const MutedStandardError muted(options_.verbose);
    if (SDL_IsTextInputActive())
        SDL_StopTextInput();
    // The view frees GL objects, so it goes while its context is still there.
    view_.reset();
    if (context_ != nullptr)
        SDL_GL_DeleteContext(context_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowFrontEnd::OpenWindow(std::string& error) {
    if (!OpenContext(error))
        return false;
    view_ = std::make_unique<GameView>(game_.runtime(), options_.fontFile, options_.boldFontFile);
    error = view_->error();
    if (!error.empty())
        return false;
    // A script or the autopilot steers instead of the view's pointer, which still works the widgets.
    if (options_.steering)
        game_.runtime().input().SetSource(options_.steering);
    if (options_.recordPointer) {
        game_.runtime().input().SetSource(options_.recordPointer(view_->gameInput()));
        view_->SetWidgetsTakePointer(false);
    }
    return true;
}

// The libraries' messages come while the display, the window and its OpenGL context open.
bool WindowFrontEnd::OpenContext(std::string& error) {
    const MutedStandardError muted(options_.verbose);
    // A finger is the pointer in its own right; mouse events made up from it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const WindowRect place = PlaceOnDisplay({});
    window_ = SDL_CreateWindow(options_.title.c_str(), place.x, place.y, place.width, place.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_ShowWindow(window_);
    FitFrameOnDisplay();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options_.vsync && !options_.frameSeconds ? 1 : 0);
    return true;
}

WindowRect WindowFrontEnd::PlaceOnDisplay(const WindowBorders& borders) const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
        usable = {0, 0, RoomlessWidth, RoomlessHeight};
    return WindowPlacement::Place({usable.x, usable.y, usable.w, usable.h}, borders, options_.width,
                                  options_.height);
}

// The window manager frames the window once it is shown; only then is the frame's size known, and
// the window is made to fit inside the usable area with it.
void WindowFrontEnd::FitFrameOnDisplay() {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
        return;
    const WindowRect place = PlaceOnDisplay(borders);
    SDL_SetWindowSize(window_, place.width, place.height);
    SDL_SetWindowPosition(window_, place.x, place.y);
}

int WindowFrontEnd::Run() {
    std::uint64_t last = SDL_GetPerformanceCounter();
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const float elapsed =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        if (!Frame(options_.frameSeconds ? options_.frameSeconds() : std::min(elapsed, LongestFrame)))
            break;
        const bool goOn = !options_.afterFrame || options_.afterFrame();
        if (!SavePicture(options_.pictureFile ? options_.pictureFile() : std::filesystem::path()))
            return 1;
        if (!goOn)
            break;
        if (!options_.frameSeconds || options_.paced) {
            Present();
            WaitForFrameRate(now);
        }
    }
    return SavePicture(options_.screenshotFile) ? 0 : 1;
}

bool WindowFrontEnd::SavePicture(const std::filesystem::path& file) {
    if (file.empty())
        return true;
    const std::string problem = SaveScreenshot(file);
    if (!problem.empty())
        game_.runtime().log().Error("screenshot: {}", problem);
    return problem.empty();
}

bool WindowFrontEnd::Frame(float deltaSeconds) {
    HandleEvents();
    if (quit_)
        return false;
    // Typing reaches the game only while a field is being edited.
    if (view_->widgets().editing() && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!view_->widgets().editing() && SDL_IsTextInputActive())
        SDL_StopTextInput();
    game_.runtime().Frame(deltaSeconds);
    view_->AfterGameFrame(deltaSeconds);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    view_->Prepare(width, height);
    Present();
    Draw();
    // The renderer fills the pixels on its own threads once told to, so they are filled while the
    // next frame's game step and what it draws are worked out, and shown after that.
    glFlush();
    unshown_ = true;
    return true;
}

void WindowFrontEnd::Present() {
    if (!unshown_)
        return;
    SDL_GL_SwapWindow(window_);
    unshown_ = false;
}

Screenshot WindowFrontEnd::Capture(bool widgets) {
    // The picture drawn for a capture is never shown; the frame's own is shown first.
    Present();
    Draw(widgets);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return view_->ReadPixels(width, height);
}

std::string WindowFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    const Screenshot shot = Capture();
    return WritePng(file, {shot.width, shot.height, shot.pixels});
}

void WindowFrontEnd::QueueMouse(MouseAction action, Engine::Vector2 screenPoint) {
    const Engine::Vector2 pixel = viewport().ToWindow(screenPoint);
    SDL_Event event{};
    if (action == MouseAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window_);
        event.motion.state = view_->pointerHeld() ? SDL_BUTTON_LMASK : 0;
        event.motion.x = static_cast<Sint32>(std::lround(pixel.x));
        event.motion.y = static_cast<Sint32>(std::lround(pixel.y));
    } else {
        event.type = action == MouseAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window_);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == MouseAction::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(std::lround(pixel.x));
        event.button.y = static_cast<Sint32>(std::lround(pixel.y));
    }
    SDL_PushEvent(&event);
}

ScreenViewport WindowFrontEnd::viewport() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return ScreenViewport::Fit(width, height);
}

void WindowFrontEnd::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event);
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        view_->widgets().TypeText(event.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            view_->PointerDown(ToScreen({event.button.x, event.button.y}));
        break;
    case SDL_MOUSEMOTION:
        view_->PointerMove(ToScreen({event.motion.x, event.motion.y}));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            view_->PointerUp(ToScreen({event.button.x, event.button.y}));
        break;
    case SDL_FINGERDOWN:
        if (finger_ == -1) {
            finger_ = event.tfinger.fingerId;
            view_->PointerDown(ToScreen(FingerPixel(event.tfinger)));
        }
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == finger_)
            view_->PointerMove(ToScreen(FingerPixel(event.tfinger)));
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId == finger_) {
            finger_ = -1;
            view_->PointerUp(ToScreen(FingerPixel(event.tfinger)));
        }
        break;
    default:
        break;
    }
}

void WindowFrontEnd::HandleKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
        // Escape leaves a field being edited first; only then does it quit.
        if (view_->widgets().editing())
            view_->widgets().EndEdit();
        else
            quit_ = true;
        break;
    case SDLK_F1:
        if (!options_.recordPointer)
            OpenDebugMenu();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        view_->widgets().EndEdit();
        break;
    case SDLK_BACKSPACE:
        view_->widgets().Backspace();
        break;
    default:
        break;
    }
}

Engine::Vector2 WindowFrontEnd::FingerPixel(const SDL_TouchFingerEvent& finger) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

void WindowFrontEnd::OpenDebugMenu() {
    view_->OpenDebugMenu(options_.debugMenuTemplate);
}

void WindowFrontEnd::Draw(bool widgets) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    view_->Draw(width, height, widgets);
}

void WindowFrontEnd::WaitForFrameRate(std::uint64_t frameStart) const {
    const int target = game_.runtime().time().targetFrameRate();
    if (target <= 0)
        return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double left = 1.0 / target - spent;
    if (left > 0.002)
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

} // namespace Velmora::App
