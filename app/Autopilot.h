// Autopilot: a player for headless runs. It looks along the track ahead of the runner, picks the
// side position that takes her through the rewards and clear of the hazards it can see, and drags
// the pointer to steer her there, as a finger on the screen would. Its skill (0..1) sets how far
// ahead it looks, how late it reacts and how unsteady its aim is; the unsteadiness comes from its own
// generator, seeded by the run's seed, so the same seed plays the same run.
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
    // `runtime` must outlive the autopilot; `skill` is clamped to 0..1.
    Autopilot(Engine::Runtime& runtime, float skill, std::uint64_t seed);

    // Holds the pointer down for the whole run of a level and moves it towards the chosen position;
    // lets go whenever the runner is not the player's to steer. Allocates nothing, except when a new
    // level's track is read.
    Engine::PointerSample Sample(const Engine::Time& time) override;

    // Side positions it chooses among: every quarter unit from -9.5 to 9.5.
    static constexpr int CandidateCount = 77;

private:
    using PlayerController = Quenwick::Velmora::Player::PlayerController;

    void StartLevel(const PlayerController& runner);
    Engine::PointerSample Rest(const PlayerController* runner);
    Engine::PointerSample Steer(const PlayerController& runner, const Engine::Time& time);
    // The side position to steer to now: the plan with the skill's unsteadiness, or at random.
    float Choose(const PlayerController& runner);
    // The best side position for what lies ahead of her now, before the skill's unsteadiness.
    float Plan(const PlayerController& runner);
    // Adds the worth of every mark between her and `horizon` units ahead to worth_.
    void SeeAhead(const Engine::Vector3& runner, float horizon);
    // Adds `weight` to every candidate from `left` to `right` (world x).
    void AddWorth(float left, float right, float weight);
    float PlanInterval() const;
    float LookAheadSeconds() const;

    Engine::Runtime& runtime_;
    float skill_;
    Engine::Random random_;
    TrackReader track_;
    std::array<float, CandidateCount + 1> worth_{};
    Engine::Ref<Quenwick::Velmora::Managers::LevelManager> level_;
    // The side position (world x) it is steering the runner to.
    float aim_ = 0.0f;
    // Slowly learnt correction for a drag that moves her more or less than it assumes.
    float bias_ = 0.0f;
    double nextPlanTime_ = 0.0;
    bool held_ = false;
    Engine::Vector2 position_{0.0f};
};

} // namespace Velmora::App
