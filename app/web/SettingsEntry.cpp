// SettingsEntry: tagged texts for typed values, and the escape that keeps every byte of a text.
#include "app/web/SettingsEntry.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace Velmora::App {

namespace {

// How many bytes the well-formed UTF-8 character at the start of `text` takes; 0 when it is not one.
std::size_t CharacterLength(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty; EscapeText calls it only while
    // bytes remain.
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0x80 to 0xbf only continue a character, 0xc0 and 0xc1 could only start overlong forms, and
    // 0xf5 and above would pass U+10FFFF, so none of them can lead.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xf0 && lead < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
    const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

template <typename Integer>
std::optional<Integer> ReadInteger(std::string_view text) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters fail as surely as no digits or an overflow: "42x" is not read as 42.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string EscapeText(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text.substr(at));
        // NUL must be escaped because texts cross to the browser as C strings and would end there;
        // "%" because it marks an escape. The bytes '5', '%', 0xff become "5%25%FF".
        if (length == 0 || text[at] == '\0' || text[at] == '%') {
            // Only one byte is escaped before looking again, so a valid character right after a
            // broken one is still copied whole.
            const auto byte = static_cast<unsigned char>(text[at++]);
            escaped += {'%', Hex[byte >> 4], Hex[byte & 0xf]};
            continue;
        }
        escaped += text.substr(at, length);
        at += length;
    }
    return escaped;
}

std::optional<std::string> UnescapeText(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            plain += text[at];
            continue;
        }
        unsigned byte = 0;
        // Both digits must be present and both must be hexadecimal: "%4" is too short, and "%4G"
        // stops the parse one character early.
        if (at + 3 > text.size() ||
            std::from_chars(text.data() + at + 1, text.data() + at + 3, byte, 16).ptr != text.data() + at + 3)
            return std::nullopt;
        plain += static_cast<char>(byte);
        // Skips the two digits; the loop's own step passes the "%".
        at += 2;
    }
    return plain;
}

std::string EncodeSettingsEntry(const Engine::SettingsValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return "i:" + std::to_string(*number);
    // The bits are written as a decimal integer, which avoids rounding: 1.0f is 0x3f800000 and
    // becomes "f:1065353216".
    if (const float* number = std::get_if<float>(&value))
        return "f:" + std::to_string(std::bit_cast<std::uint32_t>(*number));
    return "s:" + EscapeText(std::get<std::string>(value));
}

// The tag picks the type that comes back, so a value returns as the alternative it was stored as.
// A missing colon, an unknown tag or a body that does not parse gives an empty result.
std::optional<Engine::SettingsValue> DecodeSettingsEntry(std::string_view entry) {
    if (entry.size() < 2 || entry[1] != ':')
        return std::nullopt;
    // May be empty: "s:" is a valid empty text, while "i:" and "f:" fail for want of digits.
    const std::string_view text = entry.substr(2);
    switch (entry[0]) {
    case 'i':
        if (const std::optional<int> number = ReadInteger<int>(text))
            return *number;
        return std::nullopt;
    case 'f':
        if (const std::optional<std::uint32_t> bits = ReadInteger<std::uint32_t>(text))
            return std::bit_cast<float>(*bits);
        return std::nullopt;
    case 's':
        if (std::optional<std::string> plain = UnescapeText(text))
            return std::move(*plain);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace Velmora::App
