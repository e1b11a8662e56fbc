// WindowFrontEnd: the window's loop: events, one game frame, drawing, presenting.
#include "app/window/WindowFrontEnd.h"

#include "app/window/ParticleRenderer.h"
#include "app/window/PngWriter.h"
#include "app/window/SceneRenderer.h"
#include "app/window/UiRenderer.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"

#include <GL/gl.h>
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Velmora::App {

namespace {

// Frames longer than this (a breakpoint, a dragged window) are taken as this long, so the game
// does not leap ahead.
constexpr float LongestFrame = 0.1f;
constexpr float ScreenshotDelta = 1.0f / 60.0f;

} // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(Quenwick::Velmora::GameRuntime& game,
                                                     const WindowOptions& options, std::string& error) {
    std::unique_ptr<WindowFrontEnd> frontEnd(new WindowFrontEnd(game, options));
    if (!frontEnd->OpenWindow(error))
        return nullptr;
    return frontEnd;
}

WindowFrontEnd::WindowFrontEnd(Quenwick::Velmora::GameRuntime& game, const WindowOptions& options)
    : game_(game), options_(options), input_(std::make_shared<WindowInput>()) {}

WindowFrontEnd::~WindowFrontEnd() {
    if (SDL_IsTextInputActive())
        SDL_StopTextInput();
    // The renderers free GL objects, so they go while their context is still there.
    ui_.reset();
    particles_.reset();
    scene_.reset();
    if (context_ != nullptr)
        SDL_GL_DeleteContext(context_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowFrontEnd::OpenWindow(std::string& error) {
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
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options_.width, 1), std::max(options_.height, 1),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options_.vsync && options_.frames <= 0 ? 1 : 0);

    scene_ = std::make_unique<SceneRenderer>();
    particles_ = std::make_unique<ParticleRenderer>();
    ui_ = std::make_unique<UiRenderer>(options_.fontFile, options_.boldFontFile);
    for (const std::string* problem : {&scene_->error(), &particles_->error()})
        if (!problem->empty()) {
            error = *problem;
            return false;
        }
    Engine::Runtime& runtime = game_.runtime();
    if (!ui_->warning().empty())
        runtime.log().Warning(ui_->warning());
    runtime.input().SetSource(input_);
    runtime.input().SetScreenSize(static_cast<int>(ScreenViewport::ScreenWidth),
                                  static_cast<int>(ScreenViewport::ScreenHeight));
    poses_ = &PoseHistory::Install(runtime);
    return true;
}

int WindowFrontEnd::Run() {
    const bool counted = options_.frames > 0;
    const float fixedDelta = options_.fixedDeltaSeconds > 0.0f ? options_.fixedDeltaSeconds
                             : counted                         ? ScreenshotDelta
                                                               : 0.0f;
    std::uint64_t last = SDL_GetPerformanceCounter();
    for (int frame = 0; !counted || frame < options_.frames; ++frame) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const float elapsed =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        if (!Frame(fixedDelta > 0.0f ? fixedDelta : std::min(elapsed, LongestFrame)))
            return 0;
        if (!counted)
            WaitForFrameRate(now);
    }
    if (options_.screenshotFile.empty())
        return 0;
    const std::string problem = SaveScreenshot(options_.screenshotFile);
    if (problem.empty())
        return 0;
    game_.runtime().log().Error("screenshot: {}", problem);
    return 1;
}

bool WindowFrontEnd::Frame(float deltaSeconds) {
    HandleEvents();
    if (quit_)
        return false;
    // Typing reaches the game only while a field is being edited.
    if (pointer_.editing() && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!pointer_.editing() && SDL_IsTextInputActive())
        SDL_StopTextInput();
    game_.runtime().Frame(deltaSeconds);
    AfterGameFrame(deltaSeconds);
    Draw(deltaSeconds);
    SDL_GL_SwapWindow(window_);
    return true;
}

Screenshot WindowFrontEnd::Capture(bool widgets) {
    Draw(0.0f, widgets);
    Screenshot shot;
    SDL_GL_GetDrawableSize(window_, &shot.width, &shot.height);
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    // OpenGL reads from the bottom row up.
    const std::size_t stride = static_cast<std::size_t>(shot.width) * 4;
    for (int y = 0; y < shot.height / 2; ++y)
        std::swap_ranges(
            shot.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)),
            shot.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y + 1)),
            shot.pixels.begin() +
                static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(shot.height - 1 - y)));
    // The window is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4)
        shot.pixels[i] = 255;
    return shot;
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
        event.motion.state = input_->held() ? SDL_BUTTON_LMASK : 0;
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
        pointer_.TypeText(event.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            PointerDown({event.button.x, event.button.y});
        break;
    case SDL_MOUSEMOTION:
        PointerMove({event.motion.x, event.motion.y});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            PointerUp({event.button.x, event.button.y});
        break;
    case SDL_FINGERDOWN:
        if (finger_ == -1) {
            finger_ = event.tfinger.fingerId;
            PointerDown(FingerPixel(event.tfinger));
        }
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == finger_)
            PointerMove(FingerPixel(event.tfinger));
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId == finger_) {
            finger_ = -1;
            PointerUp(FingerPixel(event.tfinger));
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
        if (pointer_.editing())
            pointer_.EndEdit();
        else
            quit_ = true;
        break;
    case SDLK_F1:
        OpenDebugMenu();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        pointer_.EndEdit();
        break;
    case SDLK_BACKSPACE:
        pointer_.Backspace();
        break;
    default:
        break;
    }
}

void WindowFrontEnd::PointerDown(Engine::Vector2 windowPixel) {
    const Engine::Vector2 screen = viewport().ToScreen(windowPixel);
    input_->Press(screen);
    pointer_.Press(contents_, screen);
}

void WindowFrontEnd::PointerMove(Engine::Vector2 windowPixel) {
    const Engine::Vector2 screen = viewport().ToScreen(windowPixel);
    input_->MoveTo(screen);
    pointer_.MoveTo(screen);
}

void WindowFrontEnd::PointerUp(Engine::Vector2 windowPixel) {
    const Engine::Vector2 screen = viewport().ToScreen(windowPixel);
    input_->MoveTo(screen);
    input_->Release();
    pointer_.Release(contents_, screen);
}

Engine::Vector2 WindowFrontEnd::FingerPixel(const SDL_TouchFingerEvent& finger) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

// The game has no button of its own for its debug menu; on a device the scene's interface shows it,
// and here F1 does.
void WindowFrontEnd::OpenDebugMenu() {
    Engine::Runtime& runtime = game_.runtime();
    std::vector<std::string> errors;
    auto* menu = dynamic_cast<Engine::Template*>(
        Engine::Resources::Of(runtime).FindAsset(options_.debugMenuTemplate, errors));
    if (menu == nullptr) {
        runtime.log().Warning("debug menu {} cannot be opened{}{}", options_.debugMenuTemplate,
                              errors.empty() ? "" : ": ", errors.empty() ? "" : errors.front());
        return;
    }
    Engine::Instantiate(*menu);
    contents_.Collect(runtime);
}

void WindowFrontEnd::AfterGameFrame(float deltaSeconds) {
    Engine::Runtime& runtime = game_.runtime();
    contents_.Collect(runtime);
    poses_->Track(contents_.DrawnObjects());
    particles_->Update(contents_.particleSystems(), *poses_, deltaSeconds * runtime.time().timeScale());
}

void WindowFrontEnd::Draw(float deltaSeconds, bool widgets) {
    int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const ScreenViewport inPixels = ScreenViewport::Fit(width, height);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Bars where the window is not of the screen's shape; the game's viewport clears itself.
    if (inPixels.size().x < static_cast<float>(width) - 1.0f ||
        inPixels.size().y < static_cast<float>(height) - 1.0f) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // OpenGL's viewport is measured from the bottom, the screen viewport from the top.
    const auto x = static_cast<GLint>(inPixels.origin().x);
    const auto y = static_cast<GLint>(static_cast<float>(height) - inPixels.origin().y - inPixels.size().y);
    const auto w = static_cast<GLsizei>(inPixels.size().x), h = static_cast<GLsizei>(inPixels.size().y);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const CameraView camera = SceneRenderer::ViewOf(contents_, *poses_, inPixels.aspect());
    scene_->Draw(contents_, *poses_, camera);
    particles_->Draw(camera);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);

    if (!widgets)
        return;
    // ImGui lays out in window units and scales to the drawable itself on high-density screens.
    ui_->Draw(contents_, pointer_, ScreenViewport::Fit(windowWidth, windowHeight),
              Engine::Vector2(windowWidth, windowHeight), Engine::Vector2(width, height), deltaSeconds);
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
