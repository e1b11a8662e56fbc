// The widgets' draw list: clip rectangles nest and cut the commands that the renderer scissors,
// shapes fade out over their one-pixel fringe, and text decodes UTF-8 without reading past it.
#include "app/frontend/UiDrawList.h"

#include "app/frontend/UiFont.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using Engine::Vector2;
using Velmora::App::NextCharacter;
using Velmora::App::ScreenColor;
using Velmora::App::UiDrawList;

constexpr Velmora::App::UiColor Opaque = 0xff0000ffu;

TEST(UiDrawList, ClipRectanglesNestAndEachStartsACommand) {
    UiDrawList list;
    list.Reset({100, 200});
    list.AddRectFilled({0, 0}, {10, 10}, Opaque);
    list.PushClipRect({10, 20}, {90, 180});
    list.PushClipRect({50, 0}, {200, 100});
    list.AddTriangleFilled({60, 30}, {70, 30}, {65, 40}, Opaque);
    list.PopClipRect();
    list.AddRectFilled({20, 30}, {40, 50}, Opaque);
    list.PopClipRect();
    list.AddRectFilled({0, 0}, {5, 5}, Opaque);

    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].clipMax, Vector2(100, 200));
    // The inner clip is the intersection of both.
    EXPECT_EQ(commands[1].clipMin, Vector2(50, 20));
    EXPECT_EQ(commands[1].clipMax, Vector2(90, 100));
    EXPECT_EQ(commands[2].clipMin, Vector2(10, 20));
    EXPECT_EQ(commands[3].clipMax, Vector2(100, 200));
    std::size_t next = 0;
    for (const UiDrawList::Command& command : commands) {
        EXPECT_EQ(command.firstIndex, next);
        EXPECT_GT(command.count, 0u);
        next += command.count;
    }
    EXPECT_EQ(next, list.indices().size());
}

// Shapes are drawn without the atlas, so a run of glyphs between them is a command of its own, in
// its place; a clip rectangle cuts a run of glyphs as it cuts shapes.
TEST(UiDrawList, GlyphsAndShapesAreDrawnInCommandsOfTheirOwnInTheirOrder) {
    UiDrawList list;
    list.Reset({100, 100});
    list.AddRectFilled({0, 0}, {10, 10}, Opaque);
    list.AddImage({0, 0}, {5, 5}, {0.1f, 0.1f}, {0.2f, 0.2f}, Opaque);
    list.AddImage({5, 0}, {9, 5}, {0.2f, 0.1f}, {0.3f, 0.2f}, Opaque);
    list.PushClipRect({0, 0}, {50, 50});
    list.AddImage({0, 5}, {5, 9}, {0.1f, 0.2f}, {0.2f, 0.3f}, Opaque);
    list.AddTriangleFilled({10, 10}, {20, 10}, {15, 20}, Opaque);

    struct Expected {
        bool glyphs;
        std::size_t count;
        Vector2 clipMax;
    };
    // The triangle has its fringe: two more an edge.
    const Expected expected[] = {
        {false, 6, {100, 100}}, {true, 12, {100, 100}}, {true, 6, {50, 50}}, {false, 21, {50, 50}}};
    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), std::size(expected));
    std::size_t next = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].glyphs, expected[i].glyphs);
        EXPECT_EQ(commands[i].clipMax, expected[i].clipMax);
        EXPECT_EQ(commands[i].firstIndex, next);
        EXPECT_EQ(commands[i].count, expected[i].count);
        next += commands[i].count;
    }
    EXPECT_EQ(next, list.indices().size());
}

TEST(UiDrawList, ShapesFadeOutOverTheirFringeWhicheverWayTheyWind) {
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        UiDrawList list;
        list.Reset({100, 100});
        if (clockwise)
            list.AddTriangleFilled({10, 10}, {90, 10}, {50, 90}, Opaque);
        else
            list.AddTriangleFilled({10, 10}, {50, 90}, {90, 10}, Opaque);
        // Each corner has a point half a pixel inside, opaque, and one half a pixel outside, clear.
        const auto& vertices = list.vertices();
        ASSERT_EQ(vertices.size(), 6u);
        const Vector2 centre(50, 110.0f / 3.0f);
        for (std::size_t i = 0; i < vertices.size(); i += 2) {
            EXPECT_EQ(vertices[i].color, Opaque);
            EXPECT_EQ(vertices[i + 1].color >> 24, 0u);
            EXPECT_LT(glm::distance(vertices[i].position, centre),
                      glm::distance(vertices[i + 1].position, centre));
        }
    }
}

TEST(UiDrawList, ColoursAreClampedAndPackedRedFirst) {
    EXPECT_EQ(ScreenColor({1.0f, 0.0f, 0.0f, 1.0f}), 0xff0000ffu);
    EXPECT_EQ(ScreenColor({2.0f, -1.0f, 0.5f, 0.0f}), 0x008000ffu);
}

TEST(UiFont, TextIsReadCharacterByCharacterAndMalformedBytesReadAsReplacements) {
    struct Case {
        std::string_view text;
        std::u32string characters;
    };
    const Case cases[] = {
        {"A\xc3\xa9", U"A\u00e9"},
        {"\xe2\x82\xac!", U"\u20ac!"},
        {"\xf0\x9f\x8e\x89", U"\U0001f389"},
        {"\xff"
         "A",
         U"\ufffdA"},
        // Cut short at the end: no byte past the text is read.
        {"\xe2\x82", U"\ufffd"},
        {"\xc3"
         "A",
         U"\ufffdA"},
    };
    for (const Case& c : cases) {
        std::u32string read;
        for (std::size_t at = 0; at < c.text.size();)
            read += NextCharacter(c.text, at);
        EXPECT_EQ(read, c.characters) << c.text;
    }
}

} // namespace
