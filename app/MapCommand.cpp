/*
 * Turns a level into a picture in stages, with the cheap checks ahead of the slow work: the
 * request and the drawing module, then the content and the level's place in its list, then the
 * plan, then the optional runs, and last the painter. A stage that fails reports to err and
 * returns its exit status, so later stages can rely on what earlier ones established. The plan
 * comes from a level that is started but not played, while the paths come from separate complete
 * runs.
 */
#include "app/MapCommand.h"

#include "app/ExitStatus.h"
#include "app/LevelPlan.h"
#include "app/LevelRun.h"
#include "app/ParallelRuns.h"
#include "app/ProgramModule.h"
#include "app/map/MapPainter.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"

#include <algorithm>
#include <fmt/format.h>

namespace Velmora::App {

namespace {

// The file of the map's drawing module (set by the build); empty where it was built without it.
constexpr const char* PainterModule = VELMORA_MAP_MODULE;

// The comparison is exact and includes the dot: plan.svg passes, while plan.PNG or a name without
// an extension does not.
bool IsPicture(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".png" || extension == ".svg";
}

// What each run came to, for the summary line: "0.50 won in 10.3 s".
std::string RunsSummary(const std::vector<MapRun>& runs) {
    std::vector<std::string> parts;
    for (const MapRun& run : runs) {
        const LevelRunResult& result = run.result;
        // With a time of 10.34, rank 2 reads "won in 10.3 s" and rank -1 "caught at 10.3 s". Rank
        // 0 has no result to time, so it reads "undecided" alone.
        const std::string outcome = result.won()      ? fmt::format("won in {:.1f} s", result.time)
                                    : result.rank < 0 ? fmt::format("caught at {:.1f} s", result.time)
                                                      : "undecided";
        parts.push_back(fmt::format("skill {:.2f} {}", run.skill, outcome));
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

} // namespace

bool MapCommand::DrawingBuilt() {
    return *PainterModule != '\0';
}

int MapCommand::Run(const MapOptions& options, std::ostream& out, std::ostream& err) {
    if (!DrawingBuilt()) {
        err << "velmora map: this velmora was built without its drawing library (install libcairo2-dev: "
               "bash scripts/setup.sh)\n";
        return UsageError;
    }
    if (!IsPicture(options.out)) {
        err << "velmora map: --out must name a .png or .svg file, not " << options.out.string() << '\n';
        return UsageError;
    }
    // Before the runs, which take a while, are played for a picture that cannot be drawn.
    std::string problem;
    const MapModule* painter = ProgramModule::Load<MapModule>(PainterModule, problem);
    if (painter == nullptr) {
        err << "velmora map: cannot load the map's drawing: " << problem << '\n';
        return RunFailed;
    }
    const std::vector<std::string> levels =
        LevelRun::CheckedLevels(options.contentDirectory, "velmora map", err);
    // CheckedLevels has already told err the reason.
    if (levels.empty())
        return ContentError;
    // The list is not empty here, so begin() is a real level and only a name given with --level
    // can fail the test below.
    const auto found =
        options.level.empty() ? levels.begin() : std::find(levels.begin(), levels.end(), options.level);
    if (found == levels.end()) {
        err << fmt::format("velmora map: --level {}: the level list holds {}\n", options.level,
                           fmt::join(levels, ", "));
        return UsageError;
    }
    // ListedLevels fills the vector in index order, so the position found is also the level index
    // a run needs. A scene listed twice resolves to its first place.
    const int index = static_cast<int>(found - levels.begin());

    // This run is started and never finished, so the autopilot's skill has no bearing on the plan
    // and no trace is needed.
    LevelRun planRun({options.contentDirectory, index, 1.0f, options.seed, false});
    if (!planRun.Start()) {
        err << "velmora map: " << *found << " cannot be loaded: " << planRun.result().problem << '\n';
        return RunFailed;
    }
    const LevelPlan plan = LevelPlan::Read(planRun.game().runtime().activeScene());

    std::vector<MapRun> runs;
    // Every entry is added before the workers start: they write through references into the
    // vector, which must not grow meanwhile. Each call touches only its own entry, so no lock is
    // needed. The runs share one seed and differ only in skill.
    if (options.runs) {
        for (const float skill : options.skills)
            runs.push_back({skill, {}});
        ParallelRuns::Run(
            static_cast<int>(runs.size()), ParallelRuns::AllCores(),
            [&](int i) {
                MapRun& run = runs[static_cast<std::size_t>(i)];
                run.result = LevelRun::Play({options.contentDirectory, index, run.skill, options.seed, true});
            },
            [](int) {});
    }
    // The painter returns an empty string on success, otherwise the reason. Without runs it gets
    // an empty vector and has only the plan to draw.
    if (const std::string failed = painter->write(plan, runs, options.out); !failed.empty()) {
        err << "velmora map: " << failed << '\n';
        return RunFailed;
    }
    // Without runs both the separator and the summary are empty, and the line closes right after
    // the element count.
    out << fmt::format("velmora map: {} ({}, {} elements{}{})\n", options.out.string(), plan.scene,
                       plan.elements.size(), runs.empty() ? "" : "; ", RunsSummary(runs));
    return Complete;
}

} // namespace Velmora::App
