// GameView: the game as every front end shows it and hands it the pointer: what is loaded gathered
// once a frame, drawn (shapes, particles, widgets) into whatever drawable the front end has, with
// the game's portrait screen fitted in it, and the pointer routed to the game and its widgets. The
// window and the browser each own one over their own GL context and events.
#pragma once

#include "app/frontend/CameraView.h"
#include "app/frontend/PoseHistory.h"
#include "app/frontend/SceneContents.h"
#include "app/frontend/ScreenViewport.h"
#include "app/frontend/UiPointer.h"
#include "app/frontend/WindowInput.h"
#include "engine/animation/PoseSampler.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Velmora::App {

class ParticleRenderer;
class SceneRenderer;
class UiRenderer;

struct Screenshot {
    int width = 0;
    int height = 0;
    // RGBA, from the top row down.
    std::vector<std::uint8_t> pixels;
};

class GameView {
public:
    // Needs a current GL context (OpenGL 3.3 core or WebGL 2) that outlives the view, and `runtime`,
    // which must outlive it too. Makes the view's pointer the game's input and adds the pose history
    // to the runtime. `fontFile` and `boldFontFile` are the widgets' TrueType fonts; what they lack,
    // if anything, is logged as a warning.
    GameView(Engine::Runtime& runtime, const std::filesystem::path& fontFile,
             const std::filesystem::path& boldFontFile);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Empty when every renderer's shaders compiled; the view draws nothing useful otherwise.
    std::string error() const;

    // The primary pointer at a point of the game's screen (pixels of 1080 x 1920, from the
    // bottom-left corner), for the game and for its widgets.
    void PointerDown(Engine::Vector2 screenPoint);
    void PointerMove(Engine::Vector2 screenPoint);
    void PointerUp(Engine::Vector2 screenPoint);
    bool pointerHeld() const { return input_->held(); }
    // What the pointer gives the game, for a source that stands between them.
    std::shared_ptr<Engine::InputSource> gameInput() const { return input_; }
    // Whether the pointer works the widgets too (the default) or only steers the game.
    void SetWidgetsTakePointer(bool take) { widgetsTakePointer_ = take; }
    // The widgets' side of the pointer, for typing into the field being edited.
    UiPointer& widgets() { return pointer_; }

    // Call after every game frame: gathers what to draw, poses the characters' bodies and moves the
    // particles by `deltaSeconds` of real time (scaled here by the game's time scale).
    void AfterGameFrame(float deltaSeconds);
    // Works out, without any GL call, what the next Draw into a drawable of `width` x `height`
    // pixels shows of the scene and the widgets, so that a front end may do it while the renderer
    // still fills the frame before. Draw does it itself when it was not done since the last game
    // frame or Draw.
    void Prepare(int width, int height);
    // Draws what the last frame left into the current drawable of `width` x `height` pixels: the
    // screen fitted in it with black bars, and the widgets unless `widgets` is false.
    void Draw(int width, int height, bool widgets = true);
    // The drawable's pixels as the last Draw left them, opaque.
    Screenshot ReadPixels(int width, int height) const;
    // Opens the content's debug menu template at `templatePath` over whatever plays; logs a warning
    // when it cannot.
    void OpenDebugMenu(const std::string& templatePath);

    const SceneContents& contents() const { return contents_; }

private:
    Engine::Runtime& runtime_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<UiRenderer> ui_;
    std::shared_ptr<WindowInput> input_;
    PoseHistory* poses_ = nullptr;
    SceneContents contents_;
    Engine::PoseSampler bodies_;
    UiPointer pointer_;
    bool widgetsTakePointer_ = true;
    // What Prepare found, and for which drawable; cleared by the Draw that uses it.
    CameraView camera_;
    bool prepared_ = false;
    int preparedWidth_ = 0;
    int preparedHeight_ = 0;
};

} // namespace Velmora::App
