// Culture: how the device writes and reads numbers, its decimal separator and digit grouping. Players
// type numbers and read formatted ones in their own culture, so text formatting and number parsing
// go through the culture installed in the runtime, which the program reads from the operating
// system's locale at start and tests set directly. The separators come from a table of languages
// rather than the C library, so a locale that is not installed on the machine still reads right.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Runtime;

class Culture {
public:
    // '.' for decimals and ',' between groups of digits.
    static Culture Invariant();
    // From a POSIX locale name ("de_DE.UTF-8", "fr_FR@euro", "en_US"); "C", "POSIX", an empty name and
    // unknown languages read as the invariant culture.
    static Culture FromLocaleName(std::string_view localeName);
    // From LC_ALL, else LC_NUMERIC, else LANG: the first one that is set and not empty, as the C
    // library chooses.
    static Culture FromEnvironment();

    // Makes `culture` the runtime's culture, replacing one installed before; returns the installed one.
    static Culture& Install(Runtime& runtime, Culture culture);
    // The runtime's culture, or the invariant culture when none was installed.
    static const Culture& Of(Runtime& runtime);

    // The locale's language and territory ("de_DE"), or empty for the invariant culture.
    const std::string& name() const { return name_; }
    char decimalSeparator() const { return decimalSeparator_; }
    // Written between groups of three digits; ' ' stands for every kind of space.
    char groupSeparator() const { return groupSeparator_; }

    // `value` with exactly `decimals` digits after the separator and no grouping, the way a "0.00"
    // pattern writes it. A value that rounds to zero is written without a minus sign.
    std::string FormatFixed(double value, int decimals) const;
    // Accepts surrounding white space, an optional sign, digits optionally grouped in threes by this
    // culture's group separator, this culture's decimal separator with more digits, and an optional
    // exponent. Anything else, or a value beyond float's range, returns false and leaves `value` alone.
    bool TryParseFloat(std::string_view text, float& value) const;

private:
    Culture(std::string name, char decimalSeparator, char groupSeparator)
        : name_(std::move(name)), decimalSeparator_(decimalSeparator), groupSeparator_(groupSeparator) {}

    // Rewrites a number in this culture's form into the invariant form that from_chars reads.
    bool ToInvariantDigits(std::string_view text, std::string& digits) const;
    // Length of the group separator at the start of `text`, or 0.
    std::size_t GroupSeparatorLength(std::string_view text) const;

    std::string name_;
    char decimalSeparator_;
    char groupSeparator_;
};

} // namespace Engine
