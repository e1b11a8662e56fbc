#include "app/Autopilot.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora::App {

namespace {

// The drag it assumes: the runner's default of 32 world units per screen width of 1080 pixels, at a
// gain of 1. Pressing where her current x maps to makes the screen a map of the track's width, so
// the pointer's place alone says where she should go. A runner tuned otherwise is caught by bias_.
constexpr float PixelsPerUnit = 1080.0f / 32.0f;
constexpr float ScreenCentreX = 540.0f;
constexpr float FingerY = 600.0f;

// Candidate side positions, inside the track's side limits of +-10 with room for her body.
constexpr float TrackHalfWidth = 9.5f;
constexpr float CandidateStep = 0.25f;
static_assert(Autopilot::CandidateCount == static_cast<int>(2.0f * TrackHalfWidth / CandidateStep) + 1);
// How near a hazard's side her centre may pass (her body's half width and a safety gap), and how
// far inside a reward's side it still counts as passing through it.
constexpr float HazardClearance = 1.2f;
constexpr float RewardReach = 0.2f;
// A volume still alongside her counts until it is this far behind.
constexpr float BehindMargin = 0.5f;
// Volumes within this many units of her sight are placed anew at every plan, in case they move.
constexpr float RefreshMargin = 30.0f;
// Distance in units at which a mark weighs half as much as one right ahead.
constexpr float HalfWeightDistance = 10.0f;
// Score per unit of side movement, so that she stays put when nothing ahead matters, and a much
// smaller pull towards the current aim, so that equal choices do not flicker.
constexpr float MoveCost = 0.05f;
constexpr float AimCost = 0.001f;

// Aiming past the wanted position by this share of the error gets her there faster than the
// steering's own easing would, without overshoot.
constexpr float Lead = 1.0f;
// Units of correction learnt per second per unit of remaining error, only once she is close to her
// aim (a far aim is still being reached, not missed), and at most MaxBias.
constexpr float BiasRate = 0.5f;
constexpr float BiasWindow = 2.0f;
constexpr float MaxBias = 6.0f;

// At skill 0 it plans once a second, sees a quarter of a second ahead, misses its aim by up to 5
// units and, being inattentive, steers somewhere at random instead of planning; at skill 1 it plans
// every frame, sees 2 s ahead and never misses. Between the two, the share of inattentive plans is
// 1 - skill, so a weak player meets hazards that a strong one passes.
constexpr float SlowestPlanInterval = 1.0f;
constexpr float ShortestLookAhead = 0.25f;
constexpr float LongestLookAhead = 2.0f;
constexpr float WidestMiss = 5.0f;

// Mixed into the seed so that its noise does not repeat the game's own draws from the same seed.
constexpr std::uint64_t NoiseStream = 0x9e3779b97f4a7c15ull;

float PointerX(float worldX) {
    return std::clamp(ScreenCentreX + worldX * PixelsPerUnit, 0.0f, 2.0f * ScreenCentreX);
}

} // namespace

Autopilot::Autopilot(Engine::Runtime& runtime, float skill, std::uint64_t seed)
    : runtime_(runtime), skill_(std::clamp(skill, 0.0f, 1.0f)), random_(seed ^ NoiseStream) {}

Engine::PointerSample Autopilot::Sample(const Engine::Time& time) {
    const auto& level = Quenwick::Velmora::Managers::LevelManager::Instance();
    const PlayerController* runner = level ? level->Player() : nullptr;
    if (runner == nullptr)
        return Rest(nullptr);
    if (!(level_ == level))
        StartLevel(*runner);
    if (!runner->CanControl() || runner->IsDead())
        return Rest(runner);
    return Steer(*runner, time);
}

void Autopilot::StartLevel(const PlayerController& runner) {
    level_ = Quenwick::Velmora::Managers::LevelManager::Instance();
    track_.Read(runtime_);
    aim_ = runner.transform().position().x;
    bias_ = 0.0f;
    nextPlanTime_ = 0.0;
    held_ = false;
}

// Up, resting over her current place: the level manager takes the pointer as the drag reference when
// it hands control over, and that keeps the screen's map of the track true.
Engine::PointerSample Autopilot::Rest(const PlayerController* runner) {
    Engine::PointerSample sample;
    sample.released = held_;
    held_ = false;
    if (runner != nullptr)
        position_ = {PointerX(runner->transform().position().x), FingerY};
    sample.position = position_;
    return sample;
}

Engine::PointerSample Autopilot::Steer(const PlayerController& runner, const Engine::Time& time) {
    const float x = runner.transform().position().x;
    Engine::PointerSample sample;
    if (time.timeSinceLevelLoad() >= nextPlanTime_) {
        aim_ = std::clamp(Choose(runner), -TrackHalfWidth, TrackHalfWidth);
        nextPlanTime_ = time.timeSinceLevelLoad() + PlanInterval();
    }
    if (!held_) {
        held_ = true;
        sample.pressed = true;
        position_ = {PointerX(x), FingerY};
    } else {
        const float error = aim_ - x;
        if (std::abs(error) < BiasWindow)
            bias_ = std::clamp(bias_ + BiasRate * error * time.deltaTime(), -MaxBias, MaxBias);
        position_.x = PointerX(aim_ + Lead * error + bias_);
    }
    sample.held = true;
    sample.position = position_;
    return sample;
}

float Autopilot::Choose(const PlayerController& runner) {
    // Both draws happen on every plan, so the noise stream does not depend on what was chosen.
    const bool inattentive = random_.Range(0.0f, 1.0f) >= skill_;
    const float wander = random_.Range(-TrackHalfWidth, TrackHalfWidth);
    const float miss = random_.Range(-1.0f, 1.0f) * (1.0f - skill_) * WidestMiss;
    return inattentive ? wander : Plan(runner) + miss;
}

float Autopilot::Plan(const PlayerController& runner) {
    const Engine::Vector3 position = runner.transform().position();
    worth_.fill(0.0f);
    SeeAhead(position, std::max(runner.Speed(), 1.0f) * LookAheadSeconds());
    float best = aim_;
    float bestScore = -std::numeric_limits<float>::infinity();
    float worth = 0.0f;
    for (int i = 0; i < CandidateCount; ++i) {
        worth += worth_[i];
        const float x = -TrackHalfWidth + CandidateStep * static_cast<float>(i);
        const float score = worth - MoveCost * std::abs(x - position.x) - AimCost * std::abs(x - aim_);
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

void Autopilot::SeeAhead(const Engine::Vector3& runner, float horizon) {
    for (TrackReader::Mark& mark : track_.marks()) {
        const Engine::Collider* volume = mark.volume.Get();
        if (volume == nullptr || !volume->isActiveAndEnabled())
            continue;
        // Placing a volume walks its hierarchy, so only those near her are placed anew each time;
        // a volume far ahead is where it was, and one far behind no longer matters.
        const bool near = mark.bounds.min.z <= runner.z + horizon + RefreshMargin &&
                          mark.bounds.max.z >= runner.z - RefreshMargin;
        if (!mark.seen || near) {
            mark.bounds = volume->bounds();
            mark.seen = true;
        }
        const Engine::Bounds& bounds = mark.bounds;
        if (bounds.max.z < runner.z - BehindMargin || bounds.min.z > runner.z + horizon)
            continue;
        const float reach = mark.value < 0.0f ? HazardClearance : RewardReach;
        const float distance = std::max(0.0f, bounds.min.z - runner.z);
        AddWorth(bounds.min.x - reach, bounds.max.x + reach,
                 mark.value / (1.0f + distance / HalfWeightDistance));
    }
}

// worth_ holds the change of worth from one candidate to the next, so that a mark costs two
// additions however many candidates it spans.
void Autopilot::AddWorth(float left, float right, float weight) {
    const int first = std::max(0, static_cast<int>(std::ceil((left + TrackHalfWidth) / CandidateStep)));
    const int last =
        std::min(CandidateCount - 1, static_cast<int>(std::floor((right + TrackHalfWidth) / CandidateStep)));
    if (first > last)
        return;
    worth_[first] += weight;
    worth_[last + 1] -= weight;
}

float Autopilot::PlanInterval() const {
    return (1.0f - skill_) * SlowestPlanInterval;
}

float Autopilot::LookAheadSeconds() const {
    return ShortestLookAhead + skill_ * (LongestLookAhead - ShortestLookAhead);
}

} // namespace Velmora::App
