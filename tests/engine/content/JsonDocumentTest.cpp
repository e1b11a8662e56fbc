// A parsed document holds what nlohmann's parser reads from the same text, value for value and in
// file order (duplicate keys too), whether the quick parser takes the text or leaves it to the full
// one; text that is not JSON fails with the full parser's message, its line and column.
#include "engine/content/JsonDocument.h"

#include "support/JsonDump.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string DumpOfLibrary(const std::string& text) {
    TestSupport::JsonDumpingReader reader;
    EXPECT_TRUE(nlohmann::json::sax_parse(text, &reader)) << text;
    return reader.dump;
}

class ValidText : public ::testing::TestWithParam<std::string> {};

TEST_P(ValidText, ReadsAsTheLibraryReadsIt) {
    const auto parsed = Engine::JsonDocument::Parse(GetParam(), "Scenes/Any.json");
    ASSERT_THAT(parsed.errors, IsEmpty());
    EXPECT_EQ(TestSupport::JsonDump(parsed.value.root()), DumpOfLibrary(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    JsonDocumentTest, ValidText,
    ::testing::Values(
        R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [1, -2.5, 3e2]}]}]})",
        " \t\r\n[ {} , [] , [[]] , {\"a\" : {}} ] \n", "true", "null", "\"\"", "-0", "0.0",
        "[0, -0, 1.5, -1.5e3, 1E+2, 1e-2, 2.5E-3, 123456789012, -123456789012]",
        // The ends of the whole-number kinds, and just past them, where a number becomes a double.
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        // Below the smallest double: zero, as the library has it. And the smallest there is.
        "[1e-400, -1e-400, 4.9e-324, 2.2250738585072014e-308, 1.7976931348623157e308]",
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC\uFFFF", "\ud83d\ude00 and \uD834\uDD1E", "a\u0000b"])",
        "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xEF\xBF\xBF\", \"\xF4\x8F\xBF\xBF\"]",
        // Escapes shift the rest of a string and of the keys after it; each must stay whole.
        R"({"k\n1": "x\ty", "k2": "\u00e9\u00e9\u00e9 tail", "k2": "duplicate keys stay, in order"})",
        // Repeated strings are kept once: strings that differ in one byte only, at each length up to
        // and past sixteen, and longer ones that share their length and first and last eight bytes.
        R"({"ab": "ab", "ba": ["a", "b", "ab", "ba", "abc", "axc", "abcd", "abdc", "abcdefg", "abcdegf"],
            "abcdefgh": ["abcdefgh", "abcdefhg", "abcdefghijklmnop", "abcdefghijklmnpo", "Item12", "Item21"],
            "abcdefgh1ijklmnop": ["abcdefgh1ijklmnop", "abcdefgh2ijklmnop", "abcdefgh-1-ijklmnop"],
            "abcdefgh-2-ijklmnop": ["abcdefgh-2-ijklmnop", "abcdefgh-1-ijklmnop", "", "a", "Item12", "ab"]})",
        // What only the full parser takes: a byte order mark.
        "\xEF\xBB\xBF{\"a\": 1}"));

TEST(JsonDocumentTest, NestingOfAnyDepthReadsWithoutExhaustingTheStack) {
    constexpr int Depth = 100000;
    const std::string text = std::string(Depth, '[') + std::string(Depth, ']');
    const auto parsed = Engine::JsonDocument::Parse(text, "Scenes/Deep.json");
    ASSERT_THAT(parsed.errors, IsEmpty());
    Engine::JsonValue value = parsed.value.root();
    int depth = 1;
    for (; value.size() == 1; ++depth)
        value = value[0];
    EXPECT_EQ(depth, Depth);
}

// The message as the library gives it, with the file name in place of its own prefix.
std::string LibraryMessage(const std::string& text) {
    try {
        [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        const std::string what = error.what();
        return "Scenes/Bad.json: " + what.substr(what.find("parse error at ") + 15);
    }
    return "parsed";
}

class InvalidText : public ::testing::TestWithParam<std::string> {};

TEST_P(InvalidText, FailsWithTheLibrarysMessage) {
    const auto parsed = Engine::JsonDocument::Parse(GetParam(), "Scenes/Bad.json");
    EXPECT_THAT(parsed.errors, ElementsAre(LibraryMessage(GetParam())));
    EXPECT_TRUE(parsed.value.root().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    JsonDocumentTest, InvalidText,
    ::testing::Values("", "  \n ", "[1,]", "{\"a\": 1,}", "{,}", "{\"a\" 1}", "{1: 2}", "[1 2]", "[1] 2",
                      "{\"a\": 1]", "[", "{\"a\":", "01", "1.", ".5", "-", "1e", "1e+", "+1", "- 1", "tru",
                      "nul", "truex", "NaN", "Infinity", "[1, /* note */ 2]", "\"unterminated",
                      "\"tab\tinside\"", "\"\\x\"", "\"\\u12\"", "\"\\uD800\"", "\"\\uDC00\"",
                      "\"\\uD800\\u0041\"", "\"\\uD800x\"", "\"\xC0\x80\"", "\"\xC2\"", "\"\xE2\x82\"",
                      "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\x80\"",
                      "\xEF\xBB{}", std::string("[1,\0 2]", 7),
                      // Escapes read before the fault: the full parser must see the text as written.
                      R"({"k\u00e9\n": "\t\"x\"", "second": 1e5x})"));

} // namespace
