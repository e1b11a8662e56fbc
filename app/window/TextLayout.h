// TextLayout: runs of text set into a rectangle of the window: wrapped at word boundaries to the
// rectangle's width, each line aligned left, centred or right, and the block centred vertically.
// Words longer than the rectangle overflow it rather than being cut, so nothing a label says is lost.
#pragma once

#include "app/window/RichTextMarkup.h"
#include "engine/ui/Text.h"

#include <imgui.h>
#include <vector>

namespace Velmora::App {

struct UiFonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

class TextLayout {
public:
    // `scale` is window pixels per canvas pixel; `min` and `max` are the rectangle's corners in window
    // pixels, top-left and bottom-right.
    TextLayout(const UiFonts& fonts, float scale, ImVec2 min, ImVec2 max, Engine::TextAlignment alignment);

    void Draw(ImDrawList& drawList, const std::vector<TextRun>& runs);

private:
    struct Piece {
        const TextRun* run;
        std::size_t begin;
        std::size_t end;
        float width;
        bool space;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };

    std::vector<Line> Break(const std::vector<TextRun>& runs) const;
    void AddPiece(std::vector<Line>& lines, const Piece& piece) const;
    void DrawLine(ImDrawList& drawList, const Line& line, float top) const;
    ImFont* FontOf(const TextRun& run) const;
    float PixelSize(const TextRun& run) const { return run.size * scale_; }
    float Measure(const TextRun& run, std::size_t begin, std::size_t end) const;

    UiFonts fonts_;
    float scale_;
    ImVec2 min_;
    ImVec2 max_;
    Engine::TextAlignment alignment_;
};

// A widget colour for ImGui. Widget colours are taken as written, the way a designer picks them on
// screen; only the scene's shapes carry linear colours.
ImU32 ScreenColor(const glm::vec4& color);

} // namespace Velmora::App
