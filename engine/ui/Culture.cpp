// Culture: the separators of the locale's language, and formatting and parsing with them.
#include "engine/ui/Culture.h"

#include "engine/core/Runtime.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>

namespace Engine {
namespace {

// The view does not own its characters; the table below fills it from string literals, which live
// as long as the program.
struct Separators {
    std::string_view locale; // a language ("de") or a language with its territory ("de_CH")
    char decimal;
    char group;
};

// Territories first, so that they win over their language. Languages that are not listed write
// numbers as the invariant culture does.
constexpr std::array LocaleSeparators = {
    Separators{"de_CH", '.', '\''}, Separators{"de_LI", '.', '\''}, Separators{"it_CH", '.', '\''},
    Separators{"es_MX", '.', ','},  Separators{"es_US", '.', ','},

    Separators{"ca", ',', '.'},     Separators{"da", ',', '.'},     Separators{"de", ',', '.'},
    Separators{"el", ',', '.'},     Separators{"es", ',', '.'},     Separators{"eu", ',', '.'},
    Separators{"gl", ',', '.'},     Separators{"hr", ',', '.'},     Separators{"id", ',', '.'},
    Separators{"is", ',', '.'},     Separators{"it", ',', '.'},     Separators{"nl", ',', '.'},
    Separators{"pt", ',', '.'},     Separators{"ro", ',', '.'},     Separators{"sl", ',', '.'},
    Separators{"sr", ',', '.'},     Separators{"tr", ',', '.'},     Separators{"vi", ',', '.'},

    Separators{"be", ',', ' '},     Separators{"bg", ',', ' '},     Separators{"cs", ',', ' '},
    Separators{"et", ',', ' '},     Separators{"fi", ',', ' '},     Separators{"fr", ',', ' '},
    Separators{"hu", ',', ' '},     Separators{"kk", ',', ' '},     Separators{"lt", ',', ' '},
    Separators{"lv", ',', ' '},     Separators{"nb", ',', ' '},     Separators{"nn", ',', ' '},
    Separators{"no", ',', ' '},     Separators{"pl", ',', ' '},     Separators{"ru", ',', ' '},
    Separators{"sk", ',', ' '},     Separators{"sq", ',', ' '},     Separators{"sv", ',', ' '},
    Separators{"uk", ',', ' '},
};

// Spaces that cultures grouping by space write: a plain one, a no-break one, a narrow no-break one.
constexpr std::array<std::string_view, 3> GroupSpaces = {" ", "\xC2\xA0", "\xE2\x80\xAF"};

// Only ASCII blanks. A no-break space at the end of a number is not trimmed, so a culture that
// groups by space takes it for a separator with no group after it and rejects the text.
constexpr std::string_view WhiteSpace = " \t\n\r\f\v";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    // Blank or empty text must leave here, as substr throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// "de_DE.UTF-8@euro" without its code set and modifier: "de_DE".
std::string_view LanguageAndTerritory(std::string_view localeName) {
    return localeName.substr(0, localeName.find_first_of(".@"));
}

// Returns the first entry that equals the full name or its language part, so the table's order
// decides: "de_CH" stops at its own entry, while "de_AT" has none and falls through to "de". Null
// means the language is not listed.
const Separators* FindSeparators(std::string_view languageAndTerritory) {
    const std::string_view language = languageAndTerritory.substr(0, languageAndTerritory.find('_'));
    for (const Separators& entry : LocaleSeparators)
        if (entry.locale == languageAndTerritory || entry.locale == language)
            return &entry;
    return nullptr;
}

} // namespace

Culture Culture::Invariant() {
    return Culture({}, '.', ',');
}

Culture Culture::FromLocaleName(std::string_view localeName) {
    const std::string_view name = LanguageAndTerritory(localeName);
    // Tested after the code set is cut off, so "C.UTF-8" is invariant too.
    if (name.empty() || name == "C" || name == "POSIX")
        return Invariant();
    const Separators* separators = FindSeparators(name);
    // An unlisted locale such as "en_US" gets the invariant separators but keeps its name, so
    // name() still tells it from the invariant culture.
    if (separators == nullptr)
        return Culture(std::string(name), '.', ',');
    return Culture(std::string(name), separators->decimal, separators->group);
}

Culture Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable with a value ends the search, even if its language is not in the
        // table.
        if (value != nullptr && *value != '\0')
            return FromLocaleName(value);
    }
    return Invariant();
}

Culture& Culture::Install(Runtime& runtime, Culture culture) {
    // Assigns into the existing service instead of replacing it, so references handed out earlier
    // by Install or Of stay valid and show the new culture.
    if (Culture* installed = runtime.FindService<Culture>()) {
        *installed = std::move(culture);
        return *installed;
    }
    return runtime.AddService(std::make_unique<Culture>(std::move(culture)));
}

const Culture& Culture::Of(Runtime& runtime) {
    // Static, because a reference to it is returned. A caller that keeps this fallback does not
    // see a culture installed later.
    static const Culture invariant = Invariant();
    const Culture* installed = runtime.FindService<Culture>();
    return installed == nullptr ? invariant : *installed;
}

std::string Culture::FormatFixed(double value, int decimals) const {
    std::string text = fmt::format("{:.{}f}", value, decimals < 0 ? 0 : decimals);
    // With two decimals -0.001 formats as "-0.00", which holds nothing but '-', '0' and '.', so
    // the sign goes; "-0.01" keeps it. This has to run before the point is replaced, since the
    // search knows only '.'.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    // With no decimals there is no point to replace.
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = decimalSeparator_;
    return text;
}

// Works in two steps: ToInvariantDigits checks the culture's grammar and rewrites the text, then
// from_chars converts the result. `value` is written only after both succeed.
bool Culture::TryParseFloat(std::string_view text, float& value) const {
    std::string digits;
    if (!ToInvariantDigits(Trim(text), digits))
        return false;
    float parsed = 0.0f;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, parsed);
    if (error != std::errc() || stop != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// Appends to `digits`, which the caller passes in empty; after a false return it may hold part of
// a number. With ',' for decimals and '.' for groups, "+1.234,5" becomes "1234.5".
bool Culture::ToInvariantDigits(std::string_view text, std::string& digits) const {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        // A plus sign is dropped because from_chars does not accept one in front of a number.
        if (text[at] == '-')
            digits.push_back('-');
        ++at;
    }

    // Grouping is optional, but where it is used the first group has one to three digits and every
    // later group three, so that "1.5" in a culture that groups with '.' is an error, not 15.
    std::size_t integerDigits = 0;
    // Digits since the last group separator, or since the start when there was none.
    std::size_t groupDigits = 0;
    bool grouped = false;
    while (at < text.size()) {
        if (IsDigit(text[at])) {
            digits.push_back(text[at++]);
            ++integerDigits;
            ++groupDigits;
            continue;
        }
        const std::size_t separator = GroupSeparatorLength(text.substr(at));
        if (separator == 0)
            break;
        // Checks the group that this separator closes: an empty one fails, as does a first group
        // of four digits or a later one that is not exactly three.
        if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
            return false;
        grouped = true;
        groupDigits = 0;
        at += separator;
    }
    // No separator closes the last group, so it is checked here. This is where "1.5" fails when
    // '.' groups: its last group has one digit.
    if (grouped && groupDigits != 3)
        return false;

    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == decimalSeparator_) {
        // Fills in whichever side is missing, so with a decimal comma ",5" becomes "0.5" and "5,"
        // becomes "5.0".
        digits += integerDigits == 0 ? "0." : ".";
        for (++at; at < text.size() && IsDigit(text[at]); ++at, ++fractionDigits)
            digits.push_back(text[at]);
        if (fractionDigits == 0)
            digits.push_back('0');
    }
    // A lone separator has become "0.0" by now, so the typed digits are counted rather than
    // `digits` examined. Empty text and a bare sign fail here too.
    if (integerDigits + fractionDigits == 0)
        return false;

    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        digits.push_back('e');
        if (++at < text.size() && (text[at] == '+' || text[at] == '-'))
            digits.push_back(text[at++]);
        const std::size_t exponentStart = at;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            digits.push_back(text[at]);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are rejected.
        if (at == exponentStart)
            return false;
    }
    // Characters left over, as in "12abc", make the whole text invalid.
    return at == text.size();
}

// The length is in bytes, since the no-break spaces take more than one in UTF-8, and the caller
// skips that many.
std::size_t Culture::GroupSeparatorLength(std::string_view text) const {
    if (groupSeparator_ != ' ')
        return !text.empty() && text.front() == groupSeparator_ ? 1 : 0;
    for (std::string_view space : GroupSpaces)
        if (text.starts_with(space))
            return space.size();
    return 0;
}

} // namespace Engine
