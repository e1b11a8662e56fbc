// RichTextMarkup: a rich label's text cut into runs of one look each. The tags "<b>", "<i>",
// "<color=#rrggbb>" (or "#rrggbbaa", or a colour name), "<size=N>" and their closing tags change the
// look of what follows; a closing tag goes back to the look before its opening tag. Any "<" that does
// not start a tag is text, as the label's own plain text reads it.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velmora::App {

struct TextRun {
    std::string text;
    // RGBA as written, like every widget colour.
    glm::vec4 color{1.0f};
    // Canvas pixels.
    float size = 36.0f;
    bool bold = false;
};

// The runs of `markup` for a label of `color` and `size`; a plain label is one run of its text.
std::vector<TextRun> ParseRichText(std::string_view markup, const glm::vec4& color, float size);

} // namespace Velmora::App
