// The reader of `velmora play --input` scripts: an input is a script's text. It reads or fails at a
// line it names, and nothing crashes, leaks or breaks a sanitizer's rule on the way.
#include "app/InputScript.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    Velmora::App::ParseInputScript(text);
    return 0;
}
