// UiRenderer: draws the widgets of the screen-space canvases over the 3D view through Dear ImGui's
// draw lists, laid out on the 1080 x 1920 canvas and scaled to the viewport. ImGui serves only as a
// drawing and font library here: which widget takes the pointer is decided by UiPointer under the
// engine's own rules.
#pragma once

#include "app/window/ScreenViewport.h"
#include "app/window/TextLayout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class InputField;
class Slider;
class Text;
class Widget;
} // namespace Engine

namespace Velmora::App {

class SceneContents;
class UiPointer;

class UiRenderer {
public:
    // Fonts are baked at this many window pixels; larger and smaller text is scaled from them.
    static constexpr float BakedFontSize = 64.0f;

    // Needs a current OpenGL 3.3 context. `fontFile` and `boldFontFile` are TrueType files; when one
    // cannot be read ImGui's own font stands in, and `warning` says so.
    UiRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& boldFontFile);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    const std::string& warning() const { return warning_; }
    // Draws every widget of `contents` into `viewport`, in a window of `windowSize` units whose
    // drawable has `drawableSize` pixels.
    void Draw(const SceneContents& contents, const UiPointer& pointer, const ScreenViewport& viewport,
              Engine::Vector2 windowSize, Engine::Vector2 drawableSize, float deltaSeconds);

private:
    void DrawWidget(ImDrawList& drawList, const Engine::Widget& widget) const;
    void DrawText(ImDrawList& drawList, const Engine::Text& text) const;
    void DrawImage(ImDrawList& drawList, const Engine::Image& image) const;
    void DrawButton(ImDrawList& drawList, const Engine::Button& button) const;
    void DrawSlider(ImDrawList& drawList, const Engine::Slider& slider) const;
    void DrawInputField(ImDrawList& drawList, const Engine::InputField& field) const;
    // The widget's rectangle in window pixels, top-left and bottom-right.
    std::pair<ImVec2, ImVec2> WindowRect(const Engine::Widget& widget) const;
    ImFont* LoadFont(const std::filesystem::path& file);

    UiFonts fonts_;
    std::string warning_;
    // Valid while Draw runs.
    const UiPointer* pointer_ = nullptr;
    ScreenViewport viewport_;
};

} // namespace Velmora::App
