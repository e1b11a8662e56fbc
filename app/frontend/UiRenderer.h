// UiRenderer: draws the widgets of the screen-space canvases over the 3D view, laid out on the
// 1080 x 1920 canvas and scaled to the viewport: shapes and text into one draw list a frame, text
// drawn with the font atlas's texture and shapes in their colours alone. Which widget takes the
// pointer is decided by UiPointer under the engine's own rules; this only shows the result.
#pragma once

#include "app/frontend/GlProgram.h"
#include "app/frontend/ScreenViewport.h"
#include "app/frontend/TextLayout.h"
#include "app/frontend/UiDrawList.h"
#include "app/frontend/UiFontAtlas.h"

#include <filesystem>
#include <string>
#include <utility>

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
    // Needs a current GL context, which must outlive the renderer. `fontFile` and `boldFontFile` are
    // TrueType files; bold text falls back to the regular font, and without a regular font no text
    // is drawn. `warning` says which could not be read.
    UiRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& boldFontFile);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Empty when the shaders compiled.
    const std::string& error() const;
    const std::string& warning() const { return atlas_.warning(); }
    // Lays out every widget of `contents` in `viewport` of a drawable of `drawableSize` pixels,
    // without any GL call, so that it may run while the renderer still fills the frame before.
    void Build(const SceneContents& contents, const UiPointer& pointer, const ScreenViewport& viewport,
               Engine::Vector2 drawableSize);
    // Draws what the last Build laid out over whatever the drawable holds; needs a current GL context.
    void Draw();

private:
    void DrawWidget(const Engine::Widget& widget);
    void DrawText(const Engine::Text& text);
    void DrawImage(const Engine::Image& image);
    void DrawButton(const Engine::Button& button);
    void DrawSlider(const Engine::Slider& slider);
    void DrawInputField(const Engine::InputField& field);
    // The widget's rectangle in drawable pixels, top-left and bottom-right.
    std::pair<Engine::Vector2, Engine::Vector2> DrawableRect(const Engine::Widget& widget) const;
    // Makes the program for glyphs or the one for shapes current, sized to the drawable.
    void UseProgram(bool glyphs, Engine::Vector2 drawableSize);

    // Glyphs read their coverage from the atlas; shapes, being solid, are drawn in their colour alone.
    GlProgram glyphProgram_;
    GlProgram shapeProgram_;
    GLint glyphSizeUniform_;
    GLint shapeSizeUniform_;
    UiFontAtlas atlas_;
    UiFonts fonts_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    UiDrawList drawList_;
    // Valid while Build runs.
    const UiPointer* pointer_ = nullptr;
    ScreenViewport viewport_;
    Engine::Vector2 drawableSize_{0.0f};
};

} // namespace Velmora::App
