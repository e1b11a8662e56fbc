// The number culture: separators from locale names and the environment, fixed-decimal formatting,
// parsing with a decimal comma and with optional grouping, and the culture installed in a runtime.
#include "engine/ui/Culture.h"

#include "engine/core/Runtime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>

namespace EngineTest {
namespace {

using Engine::Culture;

// Most of these tests are tables: a row names a locale and an input, the test builds a Culture
// from the name, and the result is compared with the rest of the row. Separators are checked first
// because formatting and parsing both depend on them. The remaining tests cover where a culture
// comes from, either the process environment or the one installed in a runtime.
struct LocaleCase {
    const char* locale;
    char decimal;
    char group;
};

class UiCultureLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(UiCultureLocaleTest, SeparatorsFollowTheLanguageAndTerritory) {
    const Culture culture = Culture::FromLocaleName(GetParam().locale);
    EXPECT_EQ(culture.decimalSeparator(), GetParam().decimal);
    EXPECT_EQ(culture.groupSeparator(), GetParam().group);
}

// Territory matters as well as language: de_DE and de_CH share a language but swap the comma for a
// point and group with an apostrophe. Encoding and modifier suffixes such as .UTF-8 and @euro do
// not get in the way of the match.
INSTANTIATE_TEST_SUITE_P(Cases, UiCultureLocaleTest,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", ',', '.'},
                                           LocaleCase{"fr_FR@euro", ',', ' '},
                                           LocaleCase{"pt_BR.UTF-8", ',', '.'},
                                           LocaleCase{"de_CH.UTF-8", '.', '\''},
                                           LocaleCase{"es_MX", '.', ','}, LocaleCase{"en_US.UTF-8", '.', ','},
                                           LocaleCase{"ja_JP.UTF-8", '.', ','}, LocaleCase{"C", '.', ','},
                                           LocaleCase{"POSIX", '.', ','}, LocaleCase{"", '.', ','}));

// The steps build on each other, because a variable set in the process environment keeps its value
// until a later step changes it.
TEST(UiCultureTest, EnvironmentIsReadInTheOrderOfTheCLibrary) {
    // A null value removes the variable; otherwise the last argument of setenv makes it replace a
    // value that is already there.
    const auto set = [](const char* name, const char* value) {
        if (value == nullptr)
            unsetenv(name);
        else
            setenv(name, value, 1);
    };
    set("LC_ALL", nullptr);
    set("LC_NUMERIC", "de_DE.UTF-8");
    set("LANG", "en_US.UTF-8");
    // LC_NUMERIC comes before LANG, and the name is kept without its encoding suffix.
    EXPECT_EQ(Culture::FromEnvironment().name(), "de_DE");
    set("LC_ALL", "fr_FR.UTF-8");
    // LC_ALL comes before LC_NUMERIC, which still names de_DE at this point.
    EXPECT_EQ(Culture::FromEnvironment().name(), "fr_FR");
    set("LC_ALL", "");
    set("LC_NUMERIC", nullptr);
    EXPECT_EQ(Culture::FromEnvironment().name(), "en_US");
    set("LANG", nullptr);
    EXPECT_EQ(Culture::FromEnvironment().decimalSeparator(), '.');
}

struct FormatCase {
    const char* locale;
    double value;
    int decimals;
    const char* text;
};

class UiCultureFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(UiCultureFormatTest, FormatsFixedDecimals) {
    EXPECT_EQ(Culture::FromLocaleName(GetParam().locale).FormatFixed(GetParam().value, GetParam().decimals),
              GetParam().text);
}

// Output is rounded and never grouped: 1234567.891 with one decimal becomes "1234567,9". Missing
// decimals are filled with zeros, and zero decimals leave out the separator. -0.001 rounds to zero
// at two decimals and loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiCultureFormatTest,
    ::testing::Values(FormatCase{"C", 3.14159, 2, "3.14"}, FormatCase{"de_DE", 3.14159, 2, "3,14"},
                      FormatCase{"de_DE", 1234567.891, 1, "1234567,9"},
                      FormatCase{"fr_FR", -2.346, 2, "-2,35"}, FormatCase{"de_DE", 7.0, 0, "7"},
                      FormatCase{"de_DE", -0.001, 2, "0,00"}, FormatCase{"C", 0.5, 3, "0.500"}));

struct ParseCase {
    const char* locale;
    const char* text;
    // Empty where the text has to be refused.
    std::optional<float> value;
};

class UiCultureParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UiCultureParseTest, AcceptsWhatTheCultureWrites) {
    const Culture culture = Culture::FromLocaleName(GetParam().locale);
    // No row expects -99, so finding it afterwards proves that a refused text leaves the output
    // variable untouched.
    float value = -99.0f;
    const bool parsed = culture.TryParseFloat(GetParam().text, value);
    ASSERT_EQ(parsed, GetParam().value.has_value()) << GetParam().text;
    EXPECT_FLOAT_EQ(value, GetParam().value.value_or(-99.0f)) << GetParam().text;
}

// A group separator must be followed by exactly three digits, with one to three before the first:
// "12.345.678" passes, while "1.5" and "1234.567,5" fail in de_DE, so a decimal point is not
// silently read as grouping. "1e40" fails because a float ends near 3.4e38. The no-break space
// literal is split in two because a hex escape would otherwise swallow the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiCultureParseTest,
    ::testing::Values(
        // A decimal comma culture.
        ParseCase{"de_DE", "1,5", 1.5f}, ParseCase{"de_DE", "-0,25", -0.25f}, ParseCase{"de_DE", "+3", 3.0f},
        ParseCase{"de_DE", " 42 ", 42.0f}, ParseCase{"de_DE", ",5", 0.5f}, ParseCase{"de_DE", "2,", 2.0f},
        ParseCase{"de_DE", "1.234,5", 1234.5f}, ParseCase{"de_DE", "12.345.678", 12345678.0f},
        ParseCase{"de_DE", "1,5e3", 1500.0f}, ParseCase{"de_DE", "1.5", std::nullopt},
        ParseCase{"de_DE", "1.23", std::nullopt}, ParseCase{"de_DE", "1234.567,5", std::nullopt},
        ParseCase{"de_DE", "1,2,3", std::nullopt}, ParseCase{"de_DE", "0.5", std::nullopt},
        // Space grouping, with a no-break space as the C library writes it.
        ParseCase{"fr_FR",
                  "1\xC2\xA0"
                  "234,5",
                  1234.5f},
        ParseCase{"fr_FR", "1 234", 1234.0f},
        // The invariant culture.
        ParseCase{"C", "1.5", 1.5f}, ParseCase{"C", "1,234.5", 1234.5f}, ParseCase{"C", "1,5", std::nullopt},
        ParseCase{"C", "-1e-3", -0.001f},
        // Not numbers at all.
        ParseCase{"C", "", std::nullopt}, ParseCase{"C", "-", std::nullopt},
        ParseCase{"C", ".", std::nullopt}, ParseCase{"C", "abc", std::nullopt},
        ParseCase{"C", "inf", std::nullopt}, ParseCase{"C", "nan", std::nullopt},
        ParseCase{"C", "1e", std::nullopt}, ParseCase{"C", "1e40", std::nullopt},
        ParseCase{"C", "--1", std::nullopt}, ParseCase{"C", "1 2", std::nullopt}));

TEST(UiCultureTest, RuntimeCultureIsInvariantUntilOneIsInstalled) {
    Engine::Runtime runtime;
    EXPECT_EQ(Culture::Of(runtime).decimalSeparator(), '.');
    Culture::Install(runtime, Culture::FromLocaleName("de_DE.UTF-8"));
    EXPECT_EQ(Culture::Of(runtime).FormatFixed(0.5, 2), "0,50");
    // A later Install replaces the earlier culture, so the same call goes from "0,50" back to
    // "0.50".
    Culture::Install(runtime, Culture::Invariant());
    EXPECT_EQ(Culture::Of(runtime).FormatFixed(0.5, 2), "0.50");
}

} // namespace
} // namespace EngineTest
