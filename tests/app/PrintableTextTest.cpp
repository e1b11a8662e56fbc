// Error lines show every byte that content or an input script put into them, and a terminal shows
// nothing but characters: control bytes and bytes outside valid UTF-8 are written as \xNN.
#include "app/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableTextTest, ControlBytesAndInvalidUtf8AreEscapedAndCharactersKept) {
    struct Case {
        const char* name;
        std::string text;
        std::string printable;
    };
    const Case cases[] = {
        {"plain text", "Level 1: \"Dunes\" \\ ok", "Level 1: \"Dunes\" \\ ok"},
        {"characters of other scripts", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x83",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x83"},
        {"line break, escape and delete", "a\nb\x1b[2Jc\x7f", "a\\x0ab\\x1b[2Jc\\x7f"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"a lone continuation byte", "a\x80z", "a\\x80z"},
        {"a sequence cut short", "a\xE2\x82", "a\\xe2\\x82"},
        {"an overlong form", "\xC0\xAF", "\\xc0\\xaf"},
        {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"a C1 control",
         "\xC2\x9B"
         "2J",
         "\\xc2\\x9b2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Velmora::App::PrintableText(c.text), c.printable);
    }
}

} // namespace
