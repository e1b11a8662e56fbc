// How the browser's settings backend writes values into storage: every value comes back as it was
// written, bit for bit, and an entry that no value gives reads as none.
#include "app/web/SettingsEntry.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Engine::SettingsValue;
using Velmora::App::DecodeSettingsEntry;
using Velmora::App::EncodeSettingsEntry;

// Floats are compared by their bits because == takes -0.0f for 0.0f and never finds a NaN equal to
// itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Comparing whole variants checks the held type along with the value, so an int 0 that came back
// as a float or as text would fail. The strings include an embedded NUL, which needs the explicit
// length 3, and bytes that are not valid UTF-8.
TEST(SettingsEntry, EveryValueComesBackWithItsType) {
    const SettingsValue values[] = {0,
                                    INT_MIN,
                                    INT_MAX,
                                    std::string(),
                                    std::string("LEVEL 3"),
                                    std::string("100% sure"),
                                    std::string("a\0b", 3),
                                    std::string("caf\xc3\xa9"),
                                    std::string("\xff\xfe raw bytes"),
                                    std::string("\xc0\xaf overlong"),
                                    std::string("\xe2\x82")};
    for (const SettingsValue& value : values) {
        SCOPED_TRACE(EncodeSettingsEntry(value));
        EXPECT_EQ(DecodeSettingsEntry(EncodeSettingsEntry(value)), value);
    }
}

TEST(SettingsEntry, FloatsComeBackBitForBit) {
    // The last value is a NaN with payload bits, which a round trip through ordinary number text
    // would lose.
    const float values[] = {1.5f, -0.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x7fc01234u)};
    for (const float value : values) {
        SCOPED_TRACE(EncodeSettingsEntry(value));
        const auto decoded = DecodeSettingsEntry(EncodeSettingsEntry(value));
        // This has to be an ASSERT: the next line dereferences the optional and takes its float.
        ASSERT_TRUE(decoded && std::holds_alternative<float>(*decoded));
        EXPECT_EQ(Bits(std::get<float>(*decoded)), Bits(value));
    }
}

TEST(SettingsEntry, TextStaysReadableWhereItCan) {
    EXPECT_EQ(EncodeSettingsEntry(std::string("caf\xc3\xa9")), "s:caf\xc3\xa9");
    // The percent sign starts an escape, so it is itself written as its byte value, 0x25;
    // otherwise text such as "%41" would decode to something else.
    EXPECT_EQ(EncodeSettingsEntry(std::string("100%")), "s:100%25");
    EXPECT_EQ(EncodeSettingsEntry(std::string("\xff")), "s:%FF");
    EXPECT_EQ(EncodeSettingsEntry(42), "i:42");
}

TEST(SettingsEntry, AnEntryNoValueGivesReadsAsNone) {
    // The numbers out of range are 99999999999, above INT_MAX, and 4294967296, which is 2^32 and
    // one more than 32 bits hold. The last three entries have a digit that is not hexadecimal or
    // an escape cut short.
    for (const char* entry : {"", "i", "x:1", "i:", "i:1.5", "i: 1", "i:99999999999", "f:-1", "f:4294967296",
                              "f:1.5", "s:%G1", "s:%4", "s:%"}) {
        SCOPED_TRACE(entry);
        EXPECT_FALSE(DecodeSettingsEntry(entry).has_value());
    }
}

} // namespace
