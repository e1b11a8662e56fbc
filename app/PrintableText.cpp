#include "app/PrintableText.h"

#include <cstdint>
#include <fmt/format.h>

namespace Velmora::App {

namespace {

// The length of the valid UTF-8 sequence of two to four bytes at the start of `text`, or 0.
std::size_t MultiByteLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF, and the C1 controls (U+0080 to
    // U+009F) are controls as much as the C0 ones.
    const std::uint8_t second = byte(1);
    if ((lead == 0xC2 && second < 0xA0) || (lead == 0xE0 && second < 0xA0) ||
        (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

std::string PrintableText(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            printable += text[i++];
            continue;
        }
        if (const std::size_t length = byte >= 0x80 ? MultiByteLength(text.substr(i)) : 0; length > 0) {
            printable.append(text.substr(i, length));
            i += length;
            continue;
        }
        printable += fmt::format("\\x{:02x}", byte);
        ++i;
    }
    return printable;
}

void PrintLines(const std::vector<std::string>& lines, std::ostream& out) {
    for (const std::string& line : lines)
        out << PrintableText(line) << '\n';
}

} // namespace Velmora::App
