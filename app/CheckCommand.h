// CheckCommand: `velmora check`, the content check: every scene of the build, template, data asset
// and clip is loaded as the game would load it, and every problem is one line.
#pragma once

#include <filesystem>
#include <ostream>

namespace Velmora::App {

class CheckCommand {
public:
    // Errors go to `err`, one a line, a short verdict to `out`. Returns ContentError when there is
    // any error, else Complete.
    static int Run(const std::filesystem::path& contentDirectory, std::ostream& out, std::ostream& err);
};

} // namespace Velmora::App
