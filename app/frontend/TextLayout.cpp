// TextLayout: greedy line breaking over pieces of words and spaces, then drawing line by line.
#include "app/frontend/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Velmora::App {

namespace {

// Line height per pixel of text size: 20-pixel text takes a 23-pixel line. DrawLine divides by it
// to get the largest size on a line back.
constexpr float LineSpacing = 1.15f;

} // namespace

TextLayout::TextLayout(const UiFonts& fonts, float scale, Engine::Vector2 min, Engine::Vector2 max,
                       Engine::TextAlignment alignment)
    : fonts_(fonts), scale_(scale), min_(min), max_(max), alignment_(alignment) {}

void TextLayout::Draw(UiDrawList& drawList, const std::vector<TextRun>& runs) {
    // FontOf falls back to the regular font, so without it Measure and DrawLine would dereference
    // null.
    if (fonts_.regular == nullptr)
        return;
    const std::vector<Line> lines = Break(runs);
    float height = 0.0f;
    for (const Line& line : lines)
        height += line.height;
    // All heights are needed before the first line is drawn. A block taller than the rectangle
    // sticks out equally above and below.
    float top = (min_.y + max_.y - height) * 0.5f;
    for (const Line& line : lines) {
        DrawLine(drawList, line, top);
        top += line.height;
    }
}

std::vector<TextLayout::Line> TextLayout::Break(const std::vector<TextRun>& runs) const {
    // One line exists from the start, so lines.back() is valid even for empty runs.
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        const std::string& text = run.text;
        for (std::size_t at = 0; at < text.size();) {
            if (text[at] == '\n') {
                // Gives a line without pieces the height of its run, so that a blank line still
                // takes up space.
                lines.back().height = std::max(lines.back().height, PixelSize(run) * LineSpacing);
                lines.emplace_back();
                ++at;
                continue;
            }
            const bool space = text[at] == ' ';
            std::size_t end = at;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space)
                ++end;
            AddPiece(lines, {&run, at, end, Measure(run, at, end), space});
            at = end;
        }
    }
    return lines;
}

void TextLayout::AddPiece(std::vector<Line>& lines, const Piece& piece) const {
    const float room = max_.x - min_.x;
    Line* line = &lines.back();
    // An empty line takes a word of any width. With room for 100, a line of 70 plus a space of 5
    // and a word of 40 makes 115, so the space is dropped and the word starts the next line.
    if (!piece.space && !line->pieces.empty() && line->width + piece.width > room) {
        // Spaces at the end of a broken line take no room.
        while (!line->pieces.empty() && line->pieces.back().space) {
            line->width -= line->pieces.back().width;
            line->pieces.pop_back();
        }
        // Growing the vector may move its lines, so the pointer is taken anew.
        line = &lines.emplace_back();
    }
    if (piece.space && line->pieces.empty() && lines.size() > 1)
        return;
    line->pieces.push_back(piece);
    line->width += piece.width;
    line->height = std::max(line->height, PixelSize(*piece.run) * LineSpacing);
}

void TextLayout::DrawLine(UiDrawList& drawList, const Line& line, float top) const {
    float x = min_.x;
    if (alignment_ == Engine::TextAlignment::Center)
        x = (min_.x + max_.x - line.width) * 0.5f;
    else if (alignment_ == Engine::TextAlignment::Right)
        x = max_.x - line.width;
    const float lineSize = line.height / LineSpacing;
    for (const Piece& piece : line.pieces) {
        const float size = PixelSize(*piece.run);
        // Smaller text sits on the line's baseline rather than at its top.
        const float y = top + (line.height - size * LineSpacing) * 0.5f + (lineSize - size) * 0.3f;
        if (!piece.space)
            FontOf(*piece.run)
                ->Draw(drawList,
                       std::string_view(piece.run->text).substr(piece.begin, piece.end - piece.begin), size,
                       {std::round(x), std::round(y)}, ScreenColor(piece.run->color));
        // Only the drawn position is rounded, so rounding errors do not add up along the line.
        x += piece.width;
    }
}

const UiFont* TextLayout::FontOf(const TextRun& run) const {
    return run.bold && fonts_.bold != nullptr ? fonts_.bold : fonts_.regular;
}

float TextLayout::Measure(const TextRun& run, std::size_t begin, std::size_t end) const {
    return FontOf(run)->Measure(std::string_view(run.text).substr(begin, end - begin), PixelSize(run));
}

} // namespace Velmora::App
