/*
 * Plays every combination of level, skill and seed in parallel and sums the results up in a table.
 * The job list is built first and the results are sized to match, so one index ties a job to its
 * result through playing, adding up and reporting. The threads write nothing but their own
 * results; the table is filled afterwards, on the calling thread and in job order, so its sums do
 * not depend on which run finished first. Undecided runs or a failed CSV change the exit status
 * but do not hold back the printed table.
 */
#include "app/BalanceCommand.h"

#include "app/BalanceTable.h"
#include "app/ExitStatus.h"
#include "app/LevelRun.h"
#include "app/ParallelRuns.h"
#include "app/ProgressBar.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>

namespace Velmora::App {

namespace {

// `level` and `skill` are indices into the level list and the skills asked for, not the values
// themselves.
struct Job {
    int level = 0;
    int skill = 0;
    std::uint64_t seed = 1;
};

// Seeds vary fastest, then skills, then levels: with 5 skills and 20 seeds, job 20 is level 0,
// skill 1, seed 1.
std::vector<Job> AllJobs(int levels, int skills, int seeds) {
    std::vector<Job> jobs;
    for (int level = 0; level < levels; ++level)
        for (int skill = 0; skill < skills; ++skill)
            for (int seed = 1; seed <= seeds; ++seed)
                jobs.push_back({level, skill, static_cast<std::uint64_t>(seed)});
    return jobs;
}

// The first few undecided runs by level, skill and seed, and what kept each from ending.
void ReportUndecided(const std::vector<Job>& jobs, const std::vector<LevelRunResult>& results,
                     const std::vector<std::string>& levels, const std::vector<float>& skills,
                     std::ostream& err) {
    constexpr int MostReported = 5;
    int reported = 0;
    for (std::size_t i = 0; i < jobs.size() && reported < MostReported; ++i) {
        if (results[i].rank != 0)
            continue;
        err << fmt::format("velmora balance: {} at skill {:.2f}, seed {}: {}\n", levels[jobs[i].level],
                           skills[jobs[i].skill], jobs[i].seed, results[i].problem);
        ++reported;
    }
}

} // namespace

int BalanceCommand::Run(const BalanceOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    const std::vector<std::string> levels =
        LevelRun::CheckedLevels(options.contentDirectory, "velmora balance", err);
    if (levels.empty())
        return ContentError;

    const std::vector<Job> jobs =
        AllJobs(static_cast<int>(levels.size()), static_cast<int>(options.skills.size()), options.seeds);
    // Full size before any thread starts: each run assigns to its own element, and the vector
    // never grows under them.
    std::vector<LevelRunResult> results(jobs.size());
    const int threads = options.jobs > 0 ? options.jobs : ParallelRuns::AllCores();
    ProgressBar bar(err, terminal, static_cast<int>(jobs.size()), "level runs");
    const auto start = std::chrono::steady_clock::now();
    ParallelRuns::Run(
        static_cast<int>(jobs.size()), threads,
        [&](int index) {
            const Job& job = jobs[static_cast<std::size_t>(index)];
            results[static_cast<std::size_t>(index)] = LevelRun::Play(
                {options.contentDirectory, job.level, options.skills[job.skill], job.seed, false});
        },
        [&bar](int done) { bar.Show(done); });
    bar.Clear();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    BalanceTable table(levels, options.skills);
    for (std::size_t i = 0; i < jobs.size(); ++i)
        table.Add(jobs[i].level, jobs[i].skill, results[i]);
    table.WriteText(out);
    // Flushed before the pace line, so that the table comes first where both streams end on one
    // terminal.
    out.flush();
    err << fmt::format("velmora balance: {} level runs in {:.1f} s on {} threads ({:.0f} runs a second)\n",
                       jobs.size(), seconds, threads, seconds > 0.0 ? jobs.size() / seconds : 0.0);

    int status = Complete;
    if (table.undecided() > 0) {
        ReportUndecided(jobs, results, levels, options.skills, err);
        status = RunFailed;
    }
    if (!options.csv.empty()) {
        std::ofstream csv(options.csv);
        table.WriteCsv(csv);
        // A failed open, write or flush all leave the stream in a failed state, so this one test
        // covers the three.
        if (!csv.flush()) {
            err << "velmora balance: cannot write the CSV file " << options.csv.string() << '\n';
            status = RunFailed;
        }
    }
    return status;
}

} // namespace Velmora::App
