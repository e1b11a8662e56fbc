// UiRenderer: every widget into the draw list, then one upload and a draw call a clip rectangle.
#include "app/frontend/UiRenderer.h"

#include "app/frontend/SceneContents.h"
#include "app/frontend/UiPointer.h"
#include "app/frontend/UiSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace Velmora::App {

namespace {

// Positions are drawable pixels from the top-left corner; the atlas holds coverage in its red channel.
const char* const VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 vertexColor;
uniform vec2 drawableSize;
out vec2 texel;
out vec4 color;
void main() {
    texel = uv;
    color = vertexColor;
    gl_Position = vec4(position.x / drawableSize.x * 2.0 - 1.0, 1.0 - position.y / drawableSize.y * 2.0, 0.0, 1.0);
}
)";

// Coverage scales the alpha and leaves the colour alone, so a half-covered edge pixel of opaque
// text blends half and half with what lies behind it.
const char* const GlyphFragmentSource = R"(
in vec2 texel;
in vec4 color;
uniform sampler2D atlas;
out vec4 fragment;
void main() {
    fragment = vec4(color.rgb, color.a * texture(atlas, texel).r);
}
)";

constexpr float Pi = 3.14159265358979f;
// How a button looks when it takes no input, under the pointer, and held down.
constexpr float DisabledAlpha = 0.45f;
constexpr float HoverLighten = 0.12f;
constexpr float PressDarken = 0.25f;

// Alpha passes through unchanged, so callers can tint a colour and fade it as separate steps.
glm::vec4 Mix(const glm::vec4& color, const glm::vec3& towards, float amount) {
    return {glm::mix(glm::vec3(color), towards, amount), color.w};
}

Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) {
    return a + (b - a) * t;
}

// Near-black on a light field, near-white on a dark one, so a field's text reads whatever its colour.
glm::vec4 TextColorOn(const glm::vec4& background) {
    // Rec. 709 luminance weights, with the background's alpha ignored. Pure red gives 0.2126 and
    // gets light text; pure green gives 0.7152 and gets dark text.
    const float luminance = glm::dot(glm::vec3(background), glm::vec3(0.2126f, 0.7152f, 0.0722f));
    return luminance > 0.45f ? glm::vec4(0.05f, 0.05f, 0.05f, 1.0f) : glm::vec4(0.97f, 0.97f, 0.97f, 1.0f);
}

} // namespace

UiRenderer::UiRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& boldFontFile)
    : glyphProgram_(VertexSource, GlyphFragmentSource),
      shapeProgram_(VertexSource, GlProgram::ColourFragmentSource),
      glyphSizeUniform_(glyphProgram_.Uniform("drawableSize")),
      shapeSizeUniform_(shapeProgram_.Uniform("drawableSize")), atlas_({fontFile, boldFontFile}) {
    // The bold font stands in for a regular one that could not be read. A missing bold font stays
    // null here, and both are null when neither file could be read.
    fonts_.regular = atlas_.font(0) != nullptr ? atlas_.font(0) : atlas_.font(1);
    fonts_.bold = atlas_.font(1);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this index buffer binding, and each attribute pointer below records
    // the vertex buffer bound when it is set. The vertex array must therefore be bound first, and
    // both buffers before the attributes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using Vertex = UiDrawList::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // The colour is packed into four bytes; normalising maps 0..255 to 0..1, so the shader
    // receives it as a vec4.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

const std::string& UiRenderer::error() const {
    // One message at a time: an error of the shape program shows only when the glyph program has
    // none.
    return glyphProgram_.error().empty() ? shapeProgram_.error() : glyphProgram_.error();
}

void UiRenderer::Build(const SceneContents& contents, const UiPointer& pointer,
                       const ScreenViewport& viewport, Engine::Vector2 drawableSize) {
    // The draw list is emptied, and the pointer, viewport and size are stored, before the first
    // widget, because the drawing methods read them from the members. Widgets are added in draw
    // order, so later ones cover earlier ones. The size outlives the call, as Draw needs the one
    // this layout was made for.
    drawList_.Reset(drawableSize);
    pointer_ = &pointer;
    viewport_ = viewport;
    drawableSize_ = drawableSize;
    for (const Engine::Widget* widget : contents.widgets())
        DrawWidget(*widget);
    pointer_ = nullptr;
}

// The first matching type wins and a widget of no listed type draws nothing. Rich text arrives
// through the Text branch, and DrawText tells the two apart. A new widget type that derives from
// one of these has to be tested before its base.
void UiRenderer::DrawWidget(const Engine::Widget& widget) {
    if (const auto* button = dynamic_cast<const Engine::Button*>(&widget))
        DrawButton(*button);
    else if (const auto* slider = dynamic_cast<const Engine::Slider*>(&widget))
        DrawSlider(*slider);
    else if (const auto* field = dynamic_cast<const Engine::InputField*>(&widget))
        DrawInputField(*field);
    else if (const auto* text = dynamic_cast<const Engine::Text*>(&widget))
        DrawText(*text);
    else if (const auto* image = dynamic_cast<const Engine::Image*>(&widget))
        DrawImage(*image);
}

void UiRenderer::DrawText(const Engine::Text& text) {
    const auto [min, max] = DrawableRect(text);
    const auto* rich = dynamic_cast<const Engine::RichText*>(&text);
    // Plain text becomes a single run, so markup is interpreted in rich text alone while both
    // share one layout path.
    const std::vector<TextRun> runs =
        rich != nullptr ? ParseRichText(text.text(), text.color(), text.fontSize())
                        : std::vector<TextRun>{{text.text(), text.color(), text.fontSize(), false}};
    TextLayout(fonts_, viewport_.scale(), min, max, text.alignment()).Draw(drawList_, runs);
}

// A sprite the front end knows is drawn as its shape, a bar's fill cutting it off; any other is drawn
// as its rectangle: the content carries no pictures, only their names.
void UiRenderer::DrawImage(const Engine::Image& image) {
    const auto [min, max] = DrawableRect(image);
    const UiColor color = ScreenColor(image.color());
    const float fill = image.fillAmount();
    if (fill <= 0.0f)
        return;
    // A radial fill skips the sprite, since a clip rectangle cannot cut out a wedge; such an image
    // is drawn as a wedge of its plain rectangle even if its sprite is known.
    if (!image.sprite().empty() && image.fillMethod() != Engine::ImageFillMethod::Radial) {
        const bool horizontal = image.fillMethod() == Engine::ImageFillMethod::Horizontal;
        // The clip shrinks, not the shape, so a half-full star is a cut star and not a squashed
        // one. Horizontal fills grow from the left and vertical ones from the bottom: with y from
        // 100 to 300 and a fill of 0.25, the clip starts at 300 - 200 * 0.25 = 250.
        drawList_.PushClipRect(horizontal ? min : Engine::Vector2(min.x, max.y - (max.y - min.y) * fill),
                               horizontal ? Engine::Vector2(min.x + (max.x - min.x) * fill, max.y) : max);
        const bool drawn = DrawSprite(drawList_, image.sprite(), min, max, image.color());
        // Popped before the result is looked at, so that an unknown sprite falls through to the
        // switch with the clip stack as it was.
        drawList_.PopClipRect();
        if (drawn)
            return;
    }
    switch (image.fillMethod()) {
    case Engine::ImageFillMethod::Horizontal:
        drawList_.AddRectFilled(min, Engine::Vector2(min.x + (max.x - min.x) * fill, max.y), color);
        break;
    case Engine::ImageFillMethod::Vertical:
        drawList_.AddRectFilled(Engine::Vector2(min.x, max.y - (max.y - min.y) * fill), max, color);
        break;
    case Engine::ImageFillMethod::Radial: {
        // Clockwise from the top, as a timer runs out, cut to the rectangle.
        const Engine::Vector2 centre = Lerp(min, max, 0.5f);
        // The whole diagonal is twice the distance from the centre to a corner, so the straight
        // outer edges of the triangles stay outside the rectangle and the clip alone shapes the
        // border.
        const float radius = std::hypot(max.x - min.x, max.y - min.y);
        // 64 segments make a full turn: a fill of 0.25 takes 16, and a sliver of 0.01 still gets
        // one.
        const int segments = std::max(1, static_cast<int>(std::ceil(64.0f * fill)));
        drawList_.PushClipRect(min, max);
        for (int i = 0; i < segments; ++i) {
            // With y running down, -Pi/2 points up and growing angles turn clockwise. A fill of
            // 0.25 sweeps from -Pi/2 to 0, from the top to the right.
            const float from = -Pi / 2 + 2 * Pi * fill * static_cast<float>(i) / segments;
            const float to = -Pi / 2 + 2 * Pi * fill * static_cast<float>(i + 1) / segments;
            drawList_.AddTriangleFilled(
                centre,
                Engine::Vector2(centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)),
                Engine::Vector2(centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)), color);
        }
        drawList_.PopClipRect();
        break;
    }
    }
}

void UiRenderer::DrawButton(const Engine::Button& button) {
    const auto [min, max] = DrawableRect(button);
    glm::vec4 color = button.color();
    // Disabled is tested first, so such a button shows neither the pressed nor the hover look.
    // White turns to 0.7 grey at 0.45 alpha. The hover test compares canvas pixels with canvas
    // pixels, not with the drawable rectangle above.
    if (!button.acceptsInput()) {
        color = Mix(color, glm::vec3(0.5f), 0.6f);
        color.w *= DisabledAlpha;
    } else if (pointer_->IsPressed(button)) {
        color = Mix(color, glm::vec3(0.0f), PressDarken);
    } else if (const Engine::UiRect rect = button.canvasRect();
               glm::all(glm::greaterThanEqual(pointer_->position(), rect.min)) &&
               glm::all(glm::lessThanEqual(pointer_->position(), rect.max))) {
        color = Mix(color, glm::vec3(1.0f), HoverLighten);
    }
    const float rounding = std::min(max.x - min.x, max.y - min.y) * 0.2f;
    drawList_.AddRectFilled(min, max, ScreenColor(color), rounding);
    // The outline scales with the viewport but never goes below one pixel: at a scale of 0.2 it
    // would be 0.8 and is drawn as 1.
    drawList_.AddRect(min, max, ScreenColor(Mix(color, glm::vec3(0.0f), 0.35f)), rounding,
                      std::max(1.0f, 4.0f * viewport_.scale()));
}

void UiRenderer::DrawSlider(const Engine::Slider& slider) {
    const auto [min, max] = DrawableRect(slider);
    const float middle = (min.y + max.y) * 0.5f;
    const float thickness = (max.y - min.y) * 0.3f;
    const float handleX = min.x + (max.x - min.x) * slider.normalizedValue();
    glm::vec4 color = slider.color();
    if (!slider.acceptsInput())
        color.w *= DisabledAlpha;
    // Painted back to front: the full track in a greyed colour, the part up to the value over it,
    // then the handle, which covers the end of that part. The handle is nearer to white at rest
    // than while held.
    drawList_.AddRectFilled(Engine::Vector2(min.x, middle - thickness / 2),
                            Engine::Vector2(max.x, middle + thickness / 2),
                            ScreenColor(Mix(color, glm::vec3(0.2f), 0.6f)), thickness / 2);
    drawList_.AddRectFilled(Engine::Vector2(min.x, middle - thickness / 2),
                            Engine::Vector2(handleX, middle + thickness / 2), ScreenColor(color),
                            thickness / 2);
    drawList_.AddCircleFilled(
        Engine::Vector2(handleX, middle), (max.y - min.y) * 0.5f,
        ScreenColor(Mix(color, glm::vec3(1.0f), pointer_->IsPressed(slider) ? 0.2f : 0.5f)));
}

void UiRenderer::DrawInputField(const Engine::InputField& field) {
    const auto [min, max] = DrawableRect(field);
    const bool focused = pointer_->IsFocused(field);
    glm::vec4 color = field.color();
    if (!field.acceptsInput())
        color.w *= DisabledAlpha;
    drawList_.AddRectFilled(min, max, ScreenColor(color), 6.0f * viewport_.scale());
    drawList_.AddRect(
        min, max,
        ScreenColor(focused ? glm::vec4(0.1f, 0.4f, 1.0f, 1.0f) : glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)),
        6.0f * viewport_.scale(), std::max(1.0f, (focused ? 6.0f : 3.0f) * viewport_.scale()));
    // The field has no font of its own: its text is sized to its height.
    const float canvasSize = (max.y - min.y) / viewport_.scale() * 0.55f;
    // canvasSize is in canvas units, as the layout takes the scale separately, so the padding is
    // scaled back to drawable pixels. A field 120 pixels high at scale 0.5 gives a text size of
    // 132 and a padding of 19.8 pixels.
    const float padding = canvasSize * 0.3f * viewport_.scale();
    // During an edit the text comes from the pointer's copy, with a bar at its end as the caret.
    std::string shown = focused ? pointer_->editText() + "|" : field.text();
    TextLayout(fonts_, viewport_.scale(), Engine::Vector2(min.x + padding, min.y),
               Engine::Vector2(max.x - padding, max.y), Engine::TextAlignment::Left)
        .Draw(drawList_, {{std::move(shown), TextColorOn(color), canvasSize, false}});
}

std::pair<Engine::Vector2, Engine::Vector2> UiRenderer::DrawableRect(const Engine::Widget& widget) const {
    const Engine::UiRect rect = widget.canvasRect();
    // The canvas's y runs up and the drawable's down, so the rectangle's top is its max.
    return {viewport_.ToWindow({rect.min.x, rect.max.y}), viewport_.ToWindow({rect.max.x, rect.min.y})};
}

void UiRenderer::Draw() {
    const Engine::Vector2 drawableSize = drawableSize_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glBindVertexArray(vertexArray_);
    // Unlike the index buffer, the vertex buffer is not bound by binding the vertex array, so it
    // needs its own bind before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(drawList_.vertices().size() * sizeof(UiDrawList::Vertex)),
                 drawList_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(drawList_.indices().size() * sizeof(std::uint32_t)),
                 drawList_.indices().data(), GL_STREAM_DRAW);
    // Widgets are flat and layered by draw order alone, so a depth test against the 3D view must
    // not reject them, nor culling drop triangles for their winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // Starts empty and so differs from either value: the first command that has indices always
    // selects its program, and later ones only on a change.
    std::optional<bool> glyphs;
    for (const UiDrawList::Command& command : drawList_.commands()) {
        if (command.count == 0)
            continue;
        if (glyphs != command.glyphs) {
            glyphs = command.glyphs;
            UseProgram(command.glyphs, drawableSize);
        }
        // GL's scissor is measured from the bottom.
        const auto left = static_cast<GLint>(std::floor(command.clipMin.x));
        const auto bottom = static_cast<GLint>(std::floor(drawableSize.y - command.clipMax.y));
        // Edges are rounded outwards so that partly covered pixels are kept: a clip from x 10.4 to
        // 20.2 starts at 10 and is 11 wide. In a drawable 1000 high, a clip from y 100 to 300
        // gives bottom 700 and height 200.
        glScissor(
            left, bottom, static_cast<GLsizei>(std::ceil(command.clipMax.x) - static_cast<float>(left)),
            static_cast<GLsizei>(std::ceil(drawableSize.y - command.clipMin.y) - static_cast<float>(bottom)));
        // firstIndex counts indices while GL wants a byte offset into the bound index buffer:
        // index 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)));
    }
    // Depth testing and culling stay off on return, so 3D drawing that follows has to enable what
    // it needs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiRenderer::UseProgram(bool glyphs, Engine::Vector2 drawableSize) {
    (glyphs ? glyphProgram_ : shapeProgram_).Use();
    // glUniform2f writes to the program in use, so Use comes first; each program has its own
    // location for the size.
    glUniform2f(glyphs ? glyphSizeUniform_ : shapeSizeUniform_, drawableSize.x, drawableSize.y);
}

} // namespace Velmora::App
