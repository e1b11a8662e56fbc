// BalanceTable: the skill x level table of many autopilot runs: for each level and skill, how many of
// its runs were won, the mean time of a win, the mean number of hits and how many runs the chaser
// caught. Runs are added in a fixed order, so the same runs always give the same text to the last
// digit.
#pragma once

#include "app/LevelRun.h"

#include <ostream>
#include <string>
#include <vector>

namespace Velmora::App {

class BalanceTable {
public:
    struct Cell {
        int runs = 0;
        int wins = 0;
        int catches = 0;
        // Runs that ended neither won nor lost.
        int undecided = 0;
        int hits = 0;
        double winSeconds = 0.0;

        // Mean seconds to the finish over the wins; 0 without a win.
        double MeanWinTime() const;
        double MeanHits() const;
    };

    // A table for the levels' scenes (in play order) and the skills (in the order asked for).
    BalanceTable(std::vector<std::string> levels, std::vector<float> skills);

    void Add(int level, int skill, const LevelRunResult& run);
    const Cell& At(int level, int skill) const;
    int undecided() const;

    // One row a level and skill, under a header line.
    void WriteText(std::ostream& out) const;
    // The same as comma-separated values with a header row, in full precision.
    void WriteCsv(std::ostream& out) const;

private:
    Cell& CellAt(int level, int skill);
    std::size_t IndexOf(int level, int skill) const;

    std::vector<std::string> levels_;
    std::vector<float> skills_;
    std::vector<Cell> cells_;
};

} // namespace Velmora::App
