// PrintableText: a line of the program's output as a terminal can show it, whatever bytes the content
// or the input script put into it. Every error line the program prints passes through here.
#pragma once

#include <string>
#include <string_view>

namespace Velmora::App {

// `text` with each control byte (a line break included) and each byte that is not part of valid
// UTF-8 written as \xNN; everything else, other characters included, as it is.
std::string PrintableText(std::string_view text);

} // namespace Velmora::App
