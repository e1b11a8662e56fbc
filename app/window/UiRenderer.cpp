// UiRenderer: one ImGui frame a window frame, every widget drawn into its background draw list.
#include "app/window/UiRenderer.h"

#include "app/window/SceneContents.h"
#include "app/window/UiPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <cmath>

namespace Velmora::App {

namespace {

constexpr float Pi = 3.14159265358979f;
// How a button looks when it takes no input, under the pointer, and held down.
constexpr float DisabledAlpha = 0.45f;
constexpr float HoverLighten = 0.12f;
constexpr float PressDarken = 0.25f;

// Moves the colour by `amount` and keeps its alpha, so tinting a faded widget does not make it
// opaque again.
glm::vec4 Mix(const glm::vec4& color, const glm::vec3& towards, float amount) {
    return {glm::mix(glm::vec3(color), towards, amount), color.w};
}

ImVec2 Lerp(ImVec2 a, ImVec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

// Needs a current OpenGL context, as the ImGui backend is set up here. The ImGui context has to
// exist before anything touches its IO or its fonts.
UiRenderer::UiRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& boldFontFile) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The window keeps no ImGui settings or log between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_.regular = LoadFont(fontFile);
    fonts_.bold = LoadFont(boldFontFile);
    // TextLayout falls back to the regular font when there is no bold one, so this font must not
    // stay null.
    if (fonts_.regular == nullptr) {
        ImFontConfig config;
        config.SizePixels = BakedFontSize / 4.0f;
        fonts_.regular = io.Fonts->AddFontDefault(&config);
    }
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiRenderer::~UiRenderer() {
    // The backend keeps its state in the ImGui context and deletes its OpenGL objects here, so it
    // goes first, while both contexts still exist.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::Draw(const SceneContents& contents, const UiPointer& pointer, const ScreenViewport& viewport,
                      Engine::Vector2 windowSize, Engine::Vector2 drawableSize, float deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(windowSize.x, windowSize.y);
    // Drawable pixels per window unit: a window of 800 by 600 with a drawable of 1600 by 1200
    // gives 2 on both axes. The floor of 1 avoids a division by zero when the window has no size.
    const Engine::Vector2 density = drawableSize / glm::max(windowSize, Engine::Vector2(1.0f));
    io.DisplayFramebufferScale = ImVec2(density.x, density.y);
    // ImGui expects a time step above zero, which two frames with the same clock reading would not
    // give.
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The drawing methods read these two members, so they are set before the first widget. The
    // pointer is borrowed for this call only and cleared afterwards.
    pointer_ = &pointer;
    viewport_ = viewport;
    ImDrawList& drawList = *ImGui::GetBackgroundDrawList();
    // Later widgets are painted over earlier ones, so the order of the contents is the stacking
    // order.
    for (const Engine::Widget* widget : contents.widgets())
        DrawWidget(drawList, *widget);
    pointer_ = nullptr;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The first matching type wins, so a type has to be tested before any base of it that has a branch
// here. RichText has none: it is caught as a Text and told apart in DrawText. A widget of another
// kind draws nothing.
void UiRenderer::DrawWidget(ImDrawList& drawList, const Engine::Widget& widget) const {
    if (const auto* button = dynamic_cast<const Engine::Button*>(&widget))
        DrawButton(drawList, *button);
    else if (const auto* slider = dynamic_cast<const Engine::Slider*>(&widget))
        DrawSlider(drawList, *slider);
    else if (const auto* field = dynamic_cast<const Engine::InputField*>(&widget))
        DrawInputField(drawList, *field);
    else if (const auto* text = dynamic_cast<const Engine::Text*>(&widget))
        DrawText(drawList, *text);
    else if (const auto* image = dynamic_cast<const Engine::Image*>(&widget))
        DrawImage(drawList, *image);
}

void UiRenderer::DrawText(ImDrawList& drawList, const Engine::Text& text) const {
    const auto [min, max] = WindowRect(text);
    const auto* rich = dynamic_cast<const Engine::RichText*>(&text);
    // Only rich text is parsed. Plain text becomes a single regular run, so any markup characters
    // in it show as written.
    const std::vector<TextRun> runs =
        rich != nullptr ? ParseRichText(text.text(), text.color(), text.fontSize())
                        : std::vector<TextRun>{{text.text(), text.color(), text.fontSize(), false}};
    TextLayout(fonts_, viewport_.scale(), min, max, text.alignment()).Draw(drawList, runs);
}

// A sprite is drawn as its rectangle: the content carries no pictures, only their names.
void UiRenderer::DrawImage(ImDrawList& drawList, const Engine::Image& image) const {
    const auto [min, max] = WindowRect(image);
    const ImU32 color = ScreenColor(image.color());
    const float fill = image.fillAmount();
    if (fill <= 0.0f)
        return;
    // Horizontal fill grows from the left and vertical fill from the bottom, since window y runs
    // down: with a fill of 0.25, a rectangle from 100 to 300 is painted from 100 to 150 across, or
    // from 250 to 300 down.
    switch (image.fillMethod()) {
    case Engine::ImageFillMethod::Horizontal:
        drawList.AddRectFilled(min, ImVec2(min.x + (max.x - min.x) * fill, max.y), color);
        break;
    case Engine::ImageFillMethod::Vertical:
        drawList.AddRectFilled(ImVec2(min.x, max.y - (max.y - min.y) * fill), max, color);
        break;
    case Engine::ImageFillMethod::Radial: {
        // Clockwise from the top, as a timer runs out, cut to the rectangle.
        const ImVec2 centre = Lerp(min, max, 0.5f);
        // The whole diagonal is twice the distance from centre to corner, so the fan's straight
        // outer edges stay outside the rectangle and the clip gives it its shape.
        const float radius = std::hypot(max.x - min.x, max.y - min.y);
        // Up to 64 triangles for a full turn: a fill of 0.25 takes 16, from -90 to 0 degrees in
        // steps of 5.625. Rounding up leaves at least one for the smallest fill.
        const int segments = std::max(1, static_cast<int>(std::ceil(64.0f * fill)));
        drawList.PushClipRect(min, max, true);
        for (int i = 0; i < segments; ++i) {
            const float from = -Pi / 2 + 2 * Pi * fill * static_cast<float>(i) / segments;
            const float to = -Pi / 2 + 2 * Pi * fill * static_cast<float>(i + 1) / segments;
            drawList.AddTriangleFilled(
                centre, ImVec2(centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)),
                ImVec2(centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)), color);
        }
        drawList.PopClipRect();
        break;
    }
    }
}

// The states exclude each other in this order: disabled, pressed, hovered. A button that takes no
// input therefore shows no reaction to the pointer.
void UiRenderer::DrawButton(ImDrawList& drawList, const Engine::Button& button) const {
    const auto [min, max] = WindowRect(button);
    glm::vec4 color = button.color();
    if (!button.acceptsInput()) {
        // Greyed before it is faded: a channel of 1.0 becomes 0.4 * 1.0 + 0.6 * 0.5 = 0.7, and the
        // alpha drops to 45 percent.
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
    drawList.AddRectFilled(min, max, ScreenColor(color), rounding);
    // The outline is mixed from the colour already changed for the state, so it darkens, lightens
    // and fades with the button. It is never thinner than one window pixel.
    drawList.AddRect(min, max, ScreenColor(Mix(color, glm::vec3(0.0f), 0.35f)), rounding, 0,
                     std::max(1.0f, 4.0f * viewport_.scale()));
}

// Painted from back to front: the whole track, the part up to the value, then the handle. In a
// rectangle 40 high the track is 12 thick and the handle's radius is 20, so at either end of the
// range half the handle lies outside the rectangle.
void UiRenderer::DrawSlider(ImDrawList& drawList, const Engine::Slider& slider) const {
    const auto [min, max] = WindowRect(slider);
    const float middle = (min.y + max.y) * 0.5f;
    const float thickness = (max.y - min.y) * 0.3f;
    // A value of 0.25 in a rectangle from 100 to 300 puts the handle at 150.
    const float handleX = min.x + (max.x - min.x) * slider.normalizedValue();
    glm::vec4 color = slider.color();
    if (!slider.acceptsInput())
        color.w *= DisabledAlpha;
    drawList.AddRectFilled(ImVec2(min.x, middle - thickness / 2), ImVec2(max.x, middle + thickness / 2),
                           ScreenColor(Mix(color, glm::vec3(0.2f), 0.6f)), thickness / 2);
    drawList.AddRectFilled(ImVec2(min.x, middle - thickness / 2), ImVec2(handleX, middle + thickness / 2),
                           ScreenColor(color), thickness / 2);
    // The handle is a paler form of the slider's colour, and less pale while held, so a press
    // shows as darkening.
    drawList.AddCircleFilled(
        ImVec2(handleX, middle), (max.y - min.y) * 0.5f,
        ScreenColor(Mix(color, glm::vec3(1.0f), pointer_->IsPressed(slider) ? 0.2f : 0.5f)));
}

void UiRenderer::DrawInputField(ImDrawList& drawList, const Engine::InputField& field) const {
    const auto [min, max] = WindowRect(field);
    const bool focused = pointer_->IsFocused(field);
    glm::vec4 color = field.color();
    // Only the background fades; the outline and the text keep their full alpha.
    if (!field.acceptsInput())
        color.w *= DisabledAlpha;
    drawList.AddRectFilled(min, max, ScreenColor(color), 6.0f * viewport_.scale());
    drawList.AddRect(
        min, max,
        ScreenColor(focused ? glm::vec4(0.1f, 0.4f, 1.0f, 1.0f) : glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)),
        6.0f * viewport_.scale(), 0, std::max(1.0f, (focused ? 6.0f : 3.0f) * viewport_.scale()));
    // The field has no font of its own: its text is sized to its height.
    const float canvasSize = (max.y - min.y) / viewport_.scale() * 0.55f;
    const float padding = canvasSize * 0.3f * viewport_.scale();
    // While focused, the field shows the pointer's edit text, with a bar at its end as the cursor,
    // instead of its own text.
    std::string shown = focused ? pointer_->editText() + "|" : field.text();
    TextLayout(fonts_, viewport_.scale(), ImVec2(min.x + padding, min.y), ImVec2(max.x - padding, max.y),
               Engine::TextAlignment::Left)
        .Draw(drawList, {{std::move(shown), glm::vec4(0.05f, 0.05f, 0.05f, 1.0f), canvasSize, false}});
}

std::pair<ImVec2, ImVec2> UiRenderer::WindowRect(const Engine::Widget& widget) const {
    const Engine::UiRect rect = widget.canvasRect();
    // The canvas's y runs up and the window's down, so the rectangle's top is its max.
    const Engine::Vector2 topLeft = viewport_.ToWindow({rect.min.x, rect.max.y});
    const Engine::Vector2 bottomRight = viewport_.ToWindow({rect.max.x, rect.min.y});
    return {ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y)};
}

// The ImGui context must exist already. Returns null for a missing file and leaves the fallback to
// the caller; the error code keeps the file test from throwing. Only the first missing font is
// kept as the warning.
ImFont* UiRenderer::LoadFont(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        if (warning_.empty())
            warning_ = "font " + file.string() + " not found; using the built-in font";
        return nullptr;
    }
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.string().c_str(), BakedFontSize);
}

} // namespace Velmora::App
