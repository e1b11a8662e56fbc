// UiFont: UTF-8 text through the baked glyphs, scaled from the baked size.
#include "app/frontend/UiFont.h"

namespace Velmora::App {

// `at` must lie inside the text. It moves on by at least one byte whatever it finds, so the
// callers' loops end.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
    // such as a stray continuation byte.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xe  ? 3
                       : (lead >> 3) == 0x1e ? 4
                                             : 0;
    if (length == 1)
        return lead;
    if (length == 0)
        return U'\ufffd';
    // Masks off the length bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t character = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte is not consumed, so it is read next as a start of its own.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80)
            return U'\ufffd';
        character = (character << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
    }
    return character;
}

float UiFont::Measure(std::string_view text, float size) const {
    float width = 0.0f;
    for (std::size_t at = 0; at < text.size();)
        width += GlyphOf(NextCharacter(text, at)).advance;
    return width * size / bakedSize_;
}

void UiFont::Draw(UiDrawList& drawList, std::string_view text, float size, Engine::Vector2 topLeft,
                  UiColor color) const {
    const float scale = size / bakedSize_;
    // Glyph quads are relative to the baseline, so the pen starts one ascent below the top.
    Engine::Vector2 pen(topLeft.x, topLeft.y + ascent_ * scale);
    for (std::size_t at = 0; at < text.size();) {
        const Glyph& glyph = GlyphOf(NextCharacter(text, at));
        // Glyphs with no width, such as the space, only move the pen.
        if (glyph.max.x > glyph.min.x)
            drawList.AddImage(pen + glyph.min * scale, pen + glyph.max * scale, glyph.uvMin, glyph.uvMax,
                              color);
        pen.x += glyph.advance * scale;
    }
}

const UiFont::Glyph& UiFont::GlyphOf(char32_t character) const {
    // The ranges lie back to back in glyphs_: U+00E9 is 95 + 73 = 168.
    std::size_t index = 0;
    for (const Range& range : Ranges) {
        if (character >= range.first && character < range.first + static_cast<char32_t>(range.count))
            return glyphs_[index + (character - range.first)];
        index += static_cast<std::size_t>(range.count);
    }
    return glyphs_[U'?' - U' '];
}

} // namespace Velmora::App
