// Autopilot: a player for headless runs (and, when asked for, in the window). It looks along the
// track ahead of the runner, decides on the side position that takes her through the rewards and
// clear of the hazards it has noticed, and drags the pointer to steer her there, as a finger on the
// screen would.
//
// Its skill (0..1) is the skill of the player it plays as, made of traits that are linear in the
// skill, from a beginner at 0 to the best it can play at 1:
//
//   trait                                                 skill 0    skill 1
//   reaction: from a decision to the finger acting on it   0.80 s     0.15 s
//   sight: how far ahead it looks, in running time         0.50 s     2.00 s
//   attention to hazards: the share of the sight within    0.40       1.00
//     which a hazard is noticed (rewards catch the eye
//     across the whole sight)
//   aim: how far a decided place may be missed, either     1.50 u     0.00 u
//     way (the track is 20 units wide)
//   steering: the share of the wanted move that a drag     0.30       1.00
//     makes (a beginner's drags fall short), the
//     finger's top speed across the 1080-pixel screen,  600 px/s   6000 px/s
//     and how far it leads the runner's own easing         0.00       1.00
//     (0 not at all, 1 by the whole remaining error)
//
// A player decides, then acts on the decision one reaction time later, and decides again then. So
// a hazard is passed cleanly only when it is noticed more than a reaction time, plus the time the
// sideways move takes, before she reaches it; how often that holds depends on the level (how close
// its hazards stand, how far apart its safe lanes lie) and on the skill, not on luck. The one draw of
// chance is the aim's miss, from the autopilot's own generator seeded by the run's seed, so the same
// seed plays the same run.
//
// This scale is what the levels' difficulty is measured against: scripts/skill_table.py prints the
// share of each level won at each skill. When the scale was set, the six levels then shipped, over
// 100 seeds, were won 4% of the time at skill 0, 18% at 0.25, 47% at 0.5, 96% at 0.75 and every time
// from 0.9 up. Changing a number of the table re-grades every level, so it changes only together
// with a new measure of the levels.
#pragma once

#include "app/TrackReader.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Quenwick::Velmora::Managers {
class LevelManager;
}

namespace Quenwick::Velmora::Player {
class PlayerController;
}

namespace Velmora::App {

class Autopilot : public Engine::InputSource {
public:
    // The traits of a player of one skill, as the table above gives them.
    struct Traits {
        float reactionSeconds;
        float sightSeconds;
        float hazardAttention;
        float aimMiss;
        float reach;
        float fingerPixelsPerSecond;
        float lead;

        static Traits Of(float skill);
    };

    // `runtime` must outlive the autopilot; `skill` is clamped to 0..1.
    Autopilot(Engine::Runtime& runtime, float skill, std::uint64_t seed);

    // Holds the pointer down for the whole run of a level and moves it towards the decided position;
    // lets go whenever the runner is not the player's to steer. Allocates nothing, except when a new
    // level's track is read.
    Engine::PointerSample Sample(const Engine::Time& time) override;

    const Traits& traits() const { return traits_; }

    // Side positions it chooses among: every quarter unit from -9.5 to 9.5.
    static constexpr int CandidateCount = 77;

private:
    using PlayerController = Quenwick::Velmora::Player::PlayerController;

    void StartLevel(const PlayerController& runner);
    Engine::PointerSample Rest(const PlayerController* runner);
    Engine::PointerSample Steer(const PlayerController& runner, const Engine::Time& time);
    // The side position to steer to, once a reaction time has passed: the plan, missed by the aim.
    float Decide(const PlayerController& runner);
    // The best side position for what it notices ahead of her now.
    float Plan(const PlayerController& runner);
    // Adds the worth of every mark it notices ahead of her to worth_: rewards up to `sight` units
    // ahead, hazards up to `hazardSight`.
    void SeeAhead(const Engine::Vector3& runner, float sight, float hazardSight);
    // Adds `weight` to every candidate from `left` to `right` (world x).
    void AddWorth(float left, float right, float weight);
    // Moves the finger towards `pixelX` at the finger's top speed.
    void MoveFinger(float pixelX, float deltaSeconds);

    Engine::Runtime& runtime_;
    Traits traits_;
    Engine::Random random_;
    TrackReader track_;
    std::array<float, CandidateCount + 1> worth_{};
    Engine::Ref<Quenwick::Velmora::Managers::LevelManager> level_;
    // The side position (world x) it is steering the runner to, and the one it has decided on next.
    float aim_ = 0.0f;
    float decided_ = 0.0f;
    // Slowly learnt correction for a drag that moves her more or less than it assumes.
    float bias_ = 0.0f;
    double nextDecisionTime_ = 0.0;
    bool held_ = false;
    Engine::Vector2 position_{0.0f};
};

} // namespace Velmora::App
