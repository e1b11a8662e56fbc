// BalanceCommand: `velmora balance`. Plays every level of the content at every skill asked for and
// every seed, headless, on as many threads as asked (a game of its own for each run), and prints the
// skill x level table of wins, mean time of a win, hits and catches, which is the same whatever the
// number of threads; a CSV of it on request. A progress bar shows on a terminal while it runs.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace Velmora::App {

struct BalanceOptions {
    std::filesystem::path contentDirectory;
    // Each run of a level and skill is seeded 1..seeds.
    int seeds = 20;
    std::vector<float> skills = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Threads to play on; 0 for every core.
    int jobs = 0;
    // Where to write the table as CSV too; empty for nowhere.
    std::filesystem::path csv;
};

class BalanceCommand {
public:
    // The table goes to `out`; the progress bar (when `terminal`), the run's pace and problems go to
    // `err`. Returns ContentError for content that does not check, RunFailed when a run ended
    // undecided or the CSV cannot be written (the table is printed all the same), else Complete.
    static int Run(const BalanceOptions& options, std::ostream& out, std::ostream& err, bool terminal);
};

} // namespace Velmora::App
