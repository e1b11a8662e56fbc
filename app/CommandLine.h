// CommandLine: velmora's command line, read into what the program is to do. A usage error is one
// line that names the word or option at fault as a person would put it ("--levels must be 1 or
// more", "\"abc\" is not a number"), and a typo of a command or option gets the nearest right one.
#pragma once

#include "app/BalanceCommand.h"
#include "app/MapCommand.h"
#include "app/PlayCommand.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::App {

struct Command {
    enum class Kind { Play, Check, Map, Balance, Exit };
    Kind kind = Kind::Exit;
    // Exit: the status to end with, once help, the version or a usage error has been printed.
    int exitStatus = 0;
    PlayOptions play;
    // Check: the content to check; empty for the default.
    std::filesystem::path checkContent;
    MapOptions map;
    BalanceOptions balance;
};

class CommandLine {
public:
    // Reads `arguments` (without the program's name). Help and the version go to `out`, usage errors
    // to `err`.
    static Command Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // The candidate that `word` is most likely a typo of, or empty when none is near enough.
    static std::string Nearest(std::string_view word, const std::vector<std::string>& candidates);
};

} // namespace Velmora::App
