// LevelStatistics: what one level offered and what the player did in it, as a plain value that is
// copied whenever it is passed on (to the level-end analytics event, for one).
#pragma once

namespace Quenwick::Velmora::Managers {

struct LevelStatistics {
    // Score weights of one action, used by the level manager's normalised score.
    static constexpr int PositiveActionScore = 1;
    static constexpr int NegativeActionScore = -2;

    // Boosts received.
    int positiveActionsCount = 0;
    // Times the runner was thrown off balance.
    int negativeActionsCount = 0;
    // 1 for first; -1 when the level was lost; 0 until the level ends.
    int playerRank = 0;
    // Scaled seconds from the loading of the level scene to the end of the level.
    float playTime = 0.0f;
    // Fraction of the runner's start distance to the finish covered; not clamped.
    float progress = 0.0f;
};

} // namespace Quenwick::Velmora::Managers
