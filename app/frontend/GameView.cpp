// GameView: the per-frame work and the drawing that the window and the browser share.
#include "app/frontend/GameView.h"

#include "app/frontend/Gl.h"
#include "app/frontend/ParticleRenderer.h"
#include "app/frontend/SceneRenderer.h"
#include "app/frontend/UiRenderer.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Velmora::App {

GameView::GameView(Engine::Runtime& runtime, const std::filesystem::path& fontFile,
                   const std::filesystem::path& boldFontFile)
    : runtime_(runtime), scene_(std::make_unique<SceneRenderer>()),
      particles_(std::make_unique<ParticleRenderer>()),
      ui_(std::make_unique<UiRenderer>(fontFile, boldFontFile)), input_(std::make_shared<WindowInput>()) {
    runtime.input().SetSource(input_);
    runtime.input().SetScreenSize(static_cast<int>(ScreenViewport::ScreenWidth),
                                  static_cast<int>(ScreenViewport::ScreenHeight));
    poses_ = &PoseHistory::Install(runtime);
    if (!ui_->warning().empty())
        runtime.log().Warning(ui_->warning());
}

// The renderers free GL objects, so they go while the context is still there.
GameView::~GameView() = default;

std::string GameView::error() const {
    for (const std::string* problem : {&scene_->error(), &particles_->error(), &ui_->error()})
        if (!problem->empty())
            return *problem;
    return {};
}

void GameView::PointerDown(Engine::Vector2 screenPoint) {
    input_->Press(screenPoint);
    if (widgetsTakePointer_)
        pointer_.Press(contents_, screenPoint);
}

void GameView::PointerMove(Engine::Vector2 screenPoint) {
    input_->MoveTo(screenPoint);
    if (widgetsTakePointer_)
        pointer_.MoveTo(screenPoint);
}

void GameView::PointerUp(Engine::Vector2 screenPoint) {
    input_->MoveTo(screenPoint);
    input_->Release();
    if (widgetsTakePointer_)
        pointer_.Release(contents_, screenPoint);
}

void GameView::AfterGameFrame(float deltaSeconds) {
    prepared_ = false;
    contents_.Collect(runtime_);
    // Bodies are made when their objects are first drawn, and drawn from that frame on.
    if (!contents_.unrealized().empty()) {
        for (Engine::Appearance* look : contents_.unrealized())
            look->Realize();
        contents_.Collect(runtime_);
    }
    const float gameSeconds = deltaSeconds * runtime_.time().timeScale();
    // Before the poses are tracked, so that a limb's frame motion is not mistaken for a step's.
    bodies_.Apply(contents_.animators(), gameSeconds);
    poses_->Track(contents_.DrawnObjects());
    particles_->Update(contents_.particleSystems(), *poses_, gameSeconds);
}

void GameView::Prepare(int width, int height) {
    const ScreenViewport viewport = ScreenViewport::Fit(width, height);
    camera_ = SceneRenderer::ViewOf(contents_, *poses_, viewport.size());
    scene_->Gather(contents_, *poses_, camera_);
    ui_->Build(contents_, pointer_, viewport, Engine::Vector2(width, height));
    prepared_ = true;
    preparedWidth_ = width;
    preparedHeight_ = height;
}

void GameView::Draw(int width, int height, bool widgets) {
    if (!prepared_ || preparedWidth_ != width || preparedHeight_ != height)
        Prepare(width, height);
    prepared_ = false;
    const ScreenViewport viewport = ScreenViewport::Fit(width, height);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Bars where the drawable is not of the screen's shape; the game's viewport clears itself.
    if (viewport.size().x < static_cast<float>(width) - 1.0f ||
        viewport.size().y < static_cast<float>(height) - 1.0f) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // GL's viewport is measured from the bottom, the screen viewport from the top.
    const auto x = static_cast<GLint>(viewport.origin().x);
    const auto y = static_cast<GLint>(static_cast<float>(height) - viewport.origin().y - viewport.size().y);
    const auto w = static_cast<GLsizei>(viewport.size().x), h = static_cast<GLsizei>(viewport.size().y);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    scene_->Draw(camera_);
    particles_->Draw(camera_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    if (widgets)
        ui_->Draw();
}

Screenshot GameView::ReadPixels(int width, int height) const {
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    // GL reads from the bottom row up.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height / 2; ++row)
        std::swap_ranges(
            shot.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row)),
            shot.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row + 1)),
            shot.pixels.begin() +
                static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - row)));
    // The screen is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4)
        shot.pixels[i] = 255;
    return shot;
}

// The game has no button of its own for its debug menu; on a device the scene's interface shows it,
// and the front ends open it by a key.
void GameView::OpenDebugMenu(const std::string& templatePath) {
    std::vector<std::string> errors;
    auto* menu =
        dynamic_cast<Engine::Template*>(Engine::Resources::Of(runtime_).FindAsset(templatePath, errors));
    if (menu == nullptr) {
        runtime_.log().Warning("debug menu {} cannot be opened{}{}", templatePath, errors.empty() ? "" : ": ",
                               errors.empty() ? "" : errors.front());
        return;
    }
    Engine::Instantiate(*menu);
    contents_.Collect(runtime_);
}

} // namespace Velmora::App
