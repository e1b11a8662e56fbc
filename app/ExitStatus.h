// The program's exit statuses, which scripts and the tests rely on.
#pragma once

namespace Velmora::App {

enum ExitStatus : int {
    Complete = 0,
    // The run started but could not complete (a level that never ends, a screen that never answers).
    RunFailed = 1,
    UsageError = 2,
    ContentError = 3,
    BadInputScript = 4,
};

} // namespace Velmora::App
