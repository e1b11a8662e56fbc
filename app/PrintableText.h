// PrintableText: a line of the program's output as a terminal can show it, whatever bytes the content
// or the input script put into it. Every error line the program prints passes through here.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::App {

// `text` with each control byte (a line break included) and each byte that is not part of valid
// UTF-8 written as \xNN; everything else, other characters included, as it is.
std::string PrintableText(std::string_view text);

// Each of `lines` as printable text on a line of its own.
void PrintLines(const std::vector<std::string>& lines, std::ostream& out);

} // namespace Velmora::App
