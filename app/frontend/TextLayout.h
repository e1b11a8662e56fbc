// TextLayout: runs of text set into a rectangle of the drawable: wrapped at word boundaries to the
// rectangle's width, each line aligned left, centred or right, and the block centred vertically.
// Words longer than the rectangle overflow it rather than being cut, so nothing a label says is lost.
#pragma once

#include "app/frontend/RichTextMarkup.h"
#include "app/frontend/UiFont.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Velmora::App {

// Bold text falls back to the regular font; with no regular font, no text is drawn.
struct UiFonts {
    const UiFont* regular = nullptr;
    const UiFont* bold = nullptr;
};

class TextLayout {
public:
    // `scale` is drawable pixels per canvas pixel; `min` and `max` are the rectangle's corners in
    // drawable pixels, top-left and bottom-right.
    TextLayout(const UiFonts& fonts, float scale, Engine::Vector2 min, Engine::Vector2 max,
               Engine::TextAlignment alignment);

    void Draw(UiDrawList& drawList, const std::vector<TextRun>& runs);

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
    void DrawLine(UiDrawList& drawList, const Line& line, float top) const;
    const UiFont* FontOf(const TextRun& run) const;
    float PixelSize(const TextRun& run) const { return run.size * scale_; }
    float Measure(const TextRun& run, std::size_t begin, std::size_t end) const;

    UiFonts fonts_;
    float scale_;
    Engine::Vector2 min_;
    Engine::Vector2 max_;
    Engine::TextAlignment alignment_;
};

} // namespace Velmora::App
