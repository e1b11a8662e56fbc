// LevelRun: one level of the content played once, headless, by the autopilot, from a game of its own:
// a fresh runtime with its progress in memory, booted from the boot scene straight to the level. The
// designer tools play levels this way (the map's paths, the balance's thousands of runs), so every run
// starts from the same state whatever ran before it or beside it on another thread.
#pragma once

#include "app/HeadlessDriver.h"
#include "app/RunObserver.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

struct LevelRunSettings {
    // Content that the check passes; a run does not check it again.
    std::filesystem::path contentDirectory;
    // The level's 0-based place in the level list.
    int levelIndex = 0;
    // The autopilot's skill, 0..1, and the seed of the game's and the autopilot's generators.
    float skill = 1.0f;
    std::uint64_t seed = 1;
    // Keep the runner's path and the marks of what happened to her, for a map.
    bool trace = false;
};

// Something that happened to the runner, where it happened (world x and z, as the record gives them).
struct TrackMark {
    enum class Kind { Hit, Boost, Catch };
    Kind kind = Kind::Hit;
    Engine::Vector2 place{0.0f};
};

struct LevelRunResult {
    // 1-based rank for a win, -1 for a level lost to the chaser, 0 when the run ended undecided
    // (`problem` says why).
    int rank = 0;
    // Seconds from the level's scene load to its result.
    double time = 0.0;
    // The record's hit, counted boost and catch lines of the level.
    int hits = 0;
    int boosts = 0;
    int catches = 0;
    std::string problem;
    // With `trace`: the runner's place (world x, z) every PathFrames until the result, and the marks.
    std::vector<Engine::Vector2> path;
    std::vector<TrackMark> marks;

    bool won() const { return rank > 0; }
};

class LevelRun : private RunObserver {
public:
    // A point of the path every this many frames: a tenth of a second.
    static constexpr int PathFrames = 6;

    // Opens the game; nothing runs until Start. Open errors (a content root that cannot be used) end
    // the run at once, with them as its problem.
    explicit LevelRun(LevelRunSettings settings);
    ~LevelRun() override;
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Boots the game until the level's scene has loaded, before its first frame; false, with the
    // problem in result(), when it never does.
    bool Start();
    // Plays the started level until it is won or lost (or the run stalls) and returns its result.
    const LevelRunResult& Finish();
    // The game, for looking at the level's scene after Start.
    Quenwick::Velmora::GameRuntime& game() { return *game_; }
    const LevelRunResult& result() const { return result_; }

    // Start and Finish together.
    static LevelRunResult Play(LevelRunSettings settings);
    // The scenes of the level list of the content at `directory`, in play order; none, with the
    // reason in `problem`, when the content cannot be opened.
    static std::vector<std::string> ListedLevels(const std::filesystem::path& directory,
                                                 std::string& problem);
    // The same once the content has passed the check; otherwise, or when the list is empty, none,
    // after telling `err` every error of the check, or what keeps the list from being read after
    // `who` ("velmora map").
    static std::vector<std::string> CheckedLevels(const std::filesystem::path& directory,
                                                  std::string_view who, std::ostream& err);

private:
    void OnEvent(const RunEvent& event) override;
    void OnStatus(const RunStatus& status) override;
    void OnFact(const Quenwick::Velmora::Managers::LevelFact& fact, double time);
    void Mark(TrackMark::Kind kind, const Quenwick::Velmora::Managers::LevelFact& fact);
    void TracePath();
    bool StepUntil(bool (LevelRun::*reached)() const);
    bool LevelStarted() const;
    bool LevelDecided() const;

    LevelRunSettings settings_;
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game_;
    std::unique_ptr<HeadlessDriver> driver_;
    LevelRunResult result_;
    bool started_ = false;
    bool decided_ = false;
    int framesToNextPoint_ = 0;
};

} // namespace Velmora::App
