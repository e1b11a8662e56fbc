// LevelFact: one thing that happened in a level, as the game tells it to whoever follows the level
// (the program's event record, tests, tools). Each kind fills the fields its comment names and leaves
// the others at their defaults. A fact views the game's own objects and words, so it is read while
// it is being told and never kept.
#pragma once

#include <string_view>

namespace Engine {
class GameObject;
} // namespace Engine

namespace Quenwick::Velmora::Managers {

struct LevelFact {
    enum class Kind {
        // The runner's speed stage went up: `cause`, `by`, `speed` after it, `counted` (false for a
        // boost ignored at the top stage or after the catch).
        Boost,
        // Her speed stage went down: `cause`, `by`, `speed` after it.
        DeBoost,
        // Something hit her: `hit`, `by` (the hitter), `speed` as the hit found her, `unbalanced`
        // (false for a side push and for any hit after the catch).
        Hit,
        Jump,
        Land,
        // The chaser's state changed from `previousState` to `state`; `subject` is the chaser.
        ChaserState,
        // The chaser starts its catch run and the level is lost; `subject` is the runner.
        CatchStart,
        // The chaser's final lunge reaches her.
        CatchEnd,
        // A racer (`subject`, `runner` when it is her) crossed the finish and got the 1-based `rank`.
        FinishCrossing,
        // An opponent (`subject`) reached the finish after the gate had closed and was stopped unranked.
        RacerStopped,
        DoorsClosed,
        // A ranked racer's podium show starts: `subject`, `runner`, `rank`, `stage` (0 to 3).
        ShowStart,
        // The level is decided: `rank` 1-based for a win, -1 for a loss.
        LevelResult,
        // An end screen was made: `subject` is its root, `screen` says which ("win" or "lose").
        ScreenOpen,
        // A coin of the win screen's flight landed: `coins` it carried, the screen's `counter` and
        // the stored `balance` after it.
        CoinLanded,
        // The win screen's award was claimed: `coins` awarded, `factor` 1 for the plain award.
        Claim,
        Retry,
        Skip,
    };

    Kind kind = Kind::Boost;
    // Whom it happened to: the runner for her own facts, a racer, the chaser, a screen. Listeners may
    // act on it (press a screen's button) but not keep it.
    Engine::GameObject* subject = nullptr;
    // Boost, DeBoost: what made it, "gate", "cup", "spanker" or "hit"; empty when unknown.
    std::string_view cause{};
    // The scene object behind `cause`, or the hitter of a Hit; null when unknown.
    const Engine::GameObject* by = nullptr;
    // Hit: "body", "head", "leg" or "push".
    std::string_view hit{};
    // ChaserState: the chaser's state names.
    std::string_view state{};
    std::string_view previousState{};
    // ScreenOpen: "win" or "lose".
    std::string_view screen{};
    float speed = 0.0f;
    bool counted = false;
    bool unbalanced = false;
    bool runner = false;
    int rank = 0;
    int stage = 0;
    int coins = 0;
    int counter = 0;
    int balance = 0;
    int factor = 0;
};

} // namespace Quenwick::Velmora::Managers
