// TextLayout: greedy line breaking over pieces of words and spaces, then drawing line by line.
#include "app/window/TextLayout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Velmora::App {

namespace {

constexpr float LineSpacing = 1.15f;

} // namespace

ImU32 ScreenColor(const glm::vec4& color) {
    const glm::vec4 clamped = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(clamped.x, clamped.y, clamped.z, clamped.w));
}

TextLayout::TextLayout(const UiFonts& fonts, float scale, ImVec2 min, ImVec2 max,
                       Engine::TextAlignment alignment)
    : fonts_(fonts), scale_(scale), min_(min), max_(max), alignment_(alignment) {}

// Lines are broken first because the block's height must be known to centre it: 46 pixels of lines
// in a rectangle from 0 to 100 start at 27. A block taller than the rectangle sticks out equally
// above and below. The lines point into `runs`, which must stay unchanged until the last one is
// drawn.
void TextLayout::Draw(ImDrawList& drawList, const std::vector<TextRun>& runs) {
    const std::vector<Line> lines = Break(runs);
    float height = 0.0f;
    for (const Line& line : lines)
        height += line.height;
    float top = (min_.y + max_.y - height) * 0.5f;
    for (const Line& line : lines) {
        DrawLine(drawList, line, top);
        top += line.height;
    }
}

std::vector<TextLayout::Line> TextLayout::Break(const std::vector<TextRun>& runs) const {
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        const std::string& text = run.text;
        for (std::size_t at = 0; at < text.size();) {
            if (text[at] == '\n') {
                // A blank line has no piece to give it a height, so the newline's own run does.
                lines.back().height = std::max(lines.back().height, PixelSize(run) * LineSpacing);
                lines.emplace_back();
                ++at;
                continue;
            }
            const bool space = text[at] == ' ';
            // A piece is a stretch of only spaces or only other characters, and stays within one
            // run, so it has one font and size.
            std::size_t end = at;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space)
                ++end;
            AddPiece(lines, {&run, at, end, Measure(run, at, end), space});
            at = end;
        }
    }
    return lines;
}

// Puts a piece on the last line or starts another. With room for 100, a line of 80 plus a space of
// 5 cannot take a word of 30: the space is dropped, the line ends at 80 and the word opens the
// next. A word too wide for an empty line stays there and overflows; spaces never start a new line
// themselves.
void TextLayout::AddPiece(std::vector<Line>& lines, const Piece& piece) const {
    const float room = max_.x - min_.x;
    Line* line = &lines.back();
    if (!piece.space && !line->pieces.empty() && line->width + piece.width > room) {
        // Spaces at the end of a broken line take no room.
        while (!line->pieces.empty() && line->pieces.back().space) {
            line->width -= line->pieces.back().width;
            line->pieces.pop_back();
        }
        // Growing the vector may move its lines, so the old pointer must not be used after this.
        line = &lines.emplace_back();
    }
    // Spaces that would open a later line are dropped; those that open the first are kept as an
    // indent.
    if (piece.space && line->pieces.empty() && lines.size() > 1)
        return;
    line->pieces.push_back(piece);
    line->width += piece.width;
    line->height = std::max(line->height, PixelSize(*piece.run) * LineSpacing);
}

void TextLayout::DrawLine(ImDrawList& drawList, const Line& line, float top) const {
    float x = min_.x;
    if (alignment_ == Engine::TextAlignment::Center)
        x = (min_.x + max_.x - line.width) * 0.5f;
    else if (alignment_ == Engine::TextAlignment::Right)
        x = max_.x - line.width;
    // The size of the line's largest run. With a size of 40 the line is 46 high, and a run of 20
    // is drawn 11.5 + 6 = 17.5 below the top; the largest run gets an offset of 0.
    const float lineSize = line.height / LineSpacing;
    for (const Piece& piece : line.pieces) {
        const float size = PixelSize(*piece.run);
        // Smaller text sits on the line's baseline rather than at its top.
        const float y = top + (line.height - size * LineSpacing) * 0.5f + (lineSize - size) * 0.3f;
        const char* text = piece.run->text.data();
        if (!piece.space)
            drawList.AddText(FontOf(*piece.run), size, ImVec2(std::round(x), std::round(y)),
                             ScreenColor(piece.run->color), text + piece.begin, text + piece.end);
        x += piece.width;
    }
}

ImFont* TextLayout::FontOf(const TextRun& run) const {
    return run.bold && fonts_.bold != nullptr ? fonts_.bold : fonts_.regular;
}

// Uses the same font and size as DrawLine, so wrapping and alignment match what is drawn. The
// limits passed to ImGui turn off its own cutting and wrapping.
float TextLayout::Measure(const TextRun& run, std::size_t begin, std::size_t end) const {
    const char* text = run.text.data();
    return FontOf(run)->CalcTextSizeA(PixelSize(run), FLT_MAX, 0.0f, text + begin, text + end).x;
}

} // namespace Velmora::App
