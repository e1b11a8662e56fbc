// What a headless run tells the one who watches it: the level's record as events (its start, every
// fact the game tells, its coins and its end), and the state of the run after every frame for a live
// display. The driver knows nothing of how either is shown, so the program, the tests and the
// benchmark each watch the same run in their own way.
#pragma once

#include "game/Managers/LevelFact.h"

#include <string_view>

namespace Velmora::App {

// Valid only during the OnEvent call that receives it.
struct RunEvent {
    enum class Kind { LevelStart, Fact, Coins, LevelEnd };
    // How the level's end screen was answered.
    enum class Answer { None, Claim, Retry, Skip };

    Kind kind = Kind::LevelStart;
    // The level number the game shows (its stored 0-based index + 1) and the level's scene.
    int level = 0;
    std::string_view scene;
    // 1 for a level's first play in this run, 2 for its retry.
    int attempt = 1;
    // Seconds since the level's scene loaded.
    double time = 0.0;
    // Fact: what the game told.
    const Quenwick::Velmora::Managers::LevelFact* fact = nullptr;
    // Level end: the runner's 1-based rank, -1 for a level lost to the chaser, 0 for one left undecided.
    int rank = 0;
    // Coins: the coins the win screen added to the stored balance, and the balance after them.
    int coins = 0;
    int balance = 0;
    Answer answer = Answer::None;
};

// The run as it stands after a frame of a level.
struct RunStatus {
    int level = 0;
    double time = 0.0;
    float speed = 0.0f;
    // Share of the start distance to the finish line covered, as the runner reports it.
    float progress = 0.0f;
    // The chaser's state by name ("far", "close", ...), or "none" when the level has no chaser.
    const char* chaser = "none";
};

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // Called from inside the frame that caused the event, in the order they happened.
    virtual void OnEvent(const RunEvent& event) = 0;
    // Called after each frame of a level; must not allocate in steady state, as the benchmark counts.
    virtual void OnStatus(const RunStatus& status) = 0;
};

} // namespace Velmora::App
