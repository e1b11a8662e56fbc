// Rich text markup cut into runs: nesting, closing back to the look before, and text that only
// looks like a tag.
#include "app/frontend/RichTextMarkup.h"

#include <gtest/gtest.h>

namespace {

using Velmora::App::ParseRichText;
using Velmora::App::TextRun;

const glm::vec4 White(1.0f);
const glm::vec4 Red(1.0f, 0.0f, 0.0f, 1.0f);

// Leaves out whatever matches the base look, so a bold red run x at size 36 reads "[x b red]". A
// colour other than Red goes unmarked, and a case using one could not tell it from White.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs)
        text += "[" + run.text + (run.bold ? " b" : "") + (run.color == Red ? " red" : "") +
                (run.size != 36.0f ? " " + std::to_string(static_cast<int>(run.size)) : "") + "]";
    return text;
}

TEST(RichTextMarkupTest, RunsFollowTheTags) {
    struct Case {
        const char* markup;
        const char* runs;
    };
    // In the fifth case </b> also ends the colour opened inside the bold and never closed, so y
    // comes out plain.
    const Case cases[] = {
        {"plain", "[plain]"},
        {"a <b>bold</b> c", "[a ][bold b][ c]"},
        {"<color=#ff0000>x<size=72>y</size>z</color>", "[x red][y red 72][z red]"},
        {"<color=red>x</color>", "[x red]"},
        {"<b><color=#FF0000FF>x</b>y", "[x b red][y]"},
        {"a < b <3 <>", "[a < b <3 <>]"},
        {"<unknown>x</unknown>", "[x]"},
        {"<size=big>x", "[x]"},
        {"</b>x", "[x]"},
    };
    // The 36 here must stay equal to the one in Describe, or plain runs would gain a size.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ParseRichText(c.markup, White, 36.0f)), c.runs) << c.markup;
}

} // namespace
