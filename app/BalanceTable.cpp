/*
 * Gathers run results into one cell for each level and skill, and writes the cells as aligned text
 * or as CSV. Cells hold only counts and sums; the means are worked out when a row is written, so
 * more runs can be added after a write. Both writers walk the cells in storage order, the skills
 * within each level.
 */
#include "app/BalanceTable.h"

#include <cassert>
#include <fmt/format.h>

namespace Velmora::App {

double BalanceTable::Cell::MeanWinTime() const {
    return wins > 0 ? winSeconds / wins : 0.0;
}

double BalanceTable::Cell::MeanHits() const {
    return runs > 0 ? static_cast<double>(hits) / runs : 0.0;
}

// The cell count is taken from the members, not from the parameters, which have been moved from by
// then. This relies on cells_ being declared after levels_ and skills_.
BalanceTable::BalanceTable(std::vector<std::string> levels, std::vector<float> skills)
    : levels_(std::move(levels)), skills_(std::move(skills)), cells_(levels_.size() * skills_.size()) {}

void BalanceTable::Add(int level, int skill, const LevelRunResult& run) {
    Cell& cell = CellAt(level, skill);
    ++cell.runs;
    cell.hits += run.hits;
    // Counts runs with a catch, not catches: a run with three adds 1, while its hits are added in
    // full.
    cell.catches += run.catches > 0 ? 1 : 0;
    if (run.won()) {
        ++cell.wins;
        cell.winSeconds += run.time;
    } else if (run.rank == 0) {
        // A lost run has no counter of its own; it is what remains of the runs after wins and
        // undecided ones.
        ++cell.undecided;
    }
}

const BalanceTable::Cell& BalanceTable::At(int level, int skill) const {
    return cells_[IndexOf(level, skill)];
}

BalanceTable::Cell& BalanceTable::CellAt(int level, int skill) {
    return cells_[IndexOf(level, skill)];
}

std::size_t BalanceTable::IndexOf(int level, int skill) const {
    assert(level >= 0 && level < static_cast<int>(levels_.size()));
    assert(skill >= 0 && skill < static_cast<int>(skills_.size()));
    // Level by level: with 5 skills, level 2 and skill 3 give 2 * 5 + 3 = 13.
    return static_cast<std::size_t>(level) * skills_.size() + static_cast<std::size_t>(skill);
}

int BalanceTable::undecided() const {
    int count = 0;
    for (const Cell& cell : cells_)
        count += cell.undecided;
    return count;
}

void BalanceTable::WriteText(std::ostream& out) const {
    out << fmt::format("{:<14} {:>5} {:>9} {:>9} {:>6} {:>8}\n", "level", "skill", "wins", "win time", "hits",
                       "catches");
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        for (std::size_t skill = 0; skill < skills_.size(); ++skill) {
            const Cell& cell = At(static_cast<int>(level), static_cast<int>(skill));
            const std::string name = skill == 0 ? fmt::format("{} {}", level + 1, levels_[level]) : "";
            const std::string wins = fmt::format("{}/{}", cell.wins, cell.runs);
            // A dash, since MeanWinTime gives 0 without a win and that would read as a time.
            const std::string time = cell.wins > 0 ? fmt::format("{:.2f} s", cell.MeanWinTime()) : "-";
            out << fmt::format("{:<14} {:>5.2f} {:>9} {:>9} {:>6.2f} {:>8}", name, skills_[skill], wins, time,
                               cell.MeanHits(), cell.catches);
            if (cell.undecided > 0)
                out << fmt::format("  ({} undecided)", cell.undecided);
            out << '\n';
        }
    }
}

void BalanceTable::WriteCsv(std::ostream& out) const {
    out << "level,scene,skill,runs,wins,mean_win_seconds,mean_hits,catches,undecided\n";
    for (std::size_t level = 0; level < levels_.size(); ++level)
        for (std::size_t skill = 0; skill < skills_.size(); ++skill) {
            const Cell& cell = At(static_cast<int>(level), static_cast<int>(skill));
            // Without a win the mean time is written as 0.0000, so a reader of the CSV has to look
            // at the wins column first.
            out << fmt::format("{},{},{},{},{},{:.4f},{:.4f},{},{}\n", level + 1, levels_[level],
                               skills_[skill], cell.runs, cell.wins, cell.MeanWinTime(), cell.MeanHits(),
                               cell.catches, cell.undecided);
        }
}

} // namespace Velmora::App
