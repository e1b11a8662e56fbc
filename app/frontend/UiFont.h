// UiFont: one typeface as baked into the font atlas, measured and drawn at any pixel size by scaling
// the glyphs baked at UiFontAtlas::BakedSize. It covers printable ASCII and Latin-1; any other
// character is drawn as "?".
#pragma once

#include "app/frontend/UiDrawList.h"

#include <string_view>
#include <vector>

namespace Velmora::App {

class UiFont {
public:
    // The width of `text` (UTF-8) at `size` pixels: its characters' advances added up.
    float Measure(std::string_view text, float size) const;
    // Draws `text` at `size` pixels with the top of its line at `topLeft`.
    void Draw(UiDrawList& drawList, std::string_view text, float size, Engine::Vector2 topLeft,
              UiColor color) const;

private:
    friend class UiFontAtlas;

    // At the baked size: the quad from the pen on the baseline, its texels, and the pen's advance.
    struct Glyph {
        Engine::Vector2 min{0.0f};
        Engine::Vector2 max{0.0f};
        Engine::Vector2 uvMin{0.0f};
        Engine::Vector2 uvMax{0.0f};
        float advance = 0.0f;
    };
    struct Range {
        char32_t first;
        int count;
    };
    static constexpr Range Ranges[] = {{U' ', 95}, {U'\u00a0', 96}};

    // The glyph drawn for `character`.
    const Glyph& GlyphOf(char32_t character) const;

    std::vector<Glyph> glyphs_;
    float bakedSize_ = 1.0f;
    // From the top of a line to its baseline, at the baked size.
    float ascent_ = 0.0f;
};

// The next character of `text` from `at`, which it moves past it; a byte that does not start a
// well-formed UTF-8 character reads as U+FFFD.
char32_t NextCharacter(std::string_view text, std::size_t& at);

} // namespace Velmora::App
