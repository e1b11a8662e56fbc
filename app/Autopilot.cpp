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

// Units of correction learnt per second per unit of remaining error, only once she is close to her
// aim (a far aim is still being reached, not missed), and at most MaxBias.
constexpr float BiasRate = 0.5f;
constexpr float BiasWindow = 2.0f;
constexpr float MaxBias = 6.0f;

// The traits of the skill scale at skill 0 and skill 1 (see Autopilot.h); linear in between.
constexpr Autopilot::Traits Beginner{0.80f, 0.50f, 0.40f, 1.50f, 0.30f, 600.0f, 0.0f};
constexpr Autopilot::Traits Best{0.15f, 2.00f, 1.00f, 0.00f, 1.00f, 6000.0f, 1.0f};

// Mixed into the seed so that its noise does not repeat the game's own draws from the same seed.
constexpr std::uint64_t NoiseStream = 0x9e3779b97f4a7c15ull;

float PointerX(float worldX) {
    return std::clamp(ScreenCentreX + worldX * PixelsPerUnit, 0.0f, 2.0f * ScreenCentreX);
}

} // namespace

Autopilot::Traits Autopilot::Traits::Of(float skill) {
    const float s = std::clamp(skill, 0.0f, 1.0f);
    const auto trait = [s](float beginner, float best) { return beginner + s * (best - beginner); };
    return {trait(Beginner.reactionSeconds, Best.reactionSeconds),
            trait(Beginner.sightSeconds, Best.sightSeconds),
            trait(Beginner.hazardAttention, Best.hazardAttention),
            trait(Beginner.aimMiss, Best.aimMiss),
            trait(Beginner.reach, Best.reach),
            trait(Beginner.fingerPixelsPerSecond, Best.fingerPixelsPerSecond),
            trait(Beginner.lead, Best.lead)};
}

Autopilot::Autopilot(Engine::Runtime& runtime, float skill, std::uint64_t seed)
    : runtime_(runtime), traits_(Traits::Of(skill)), random_(seed ^ NoiseStream) {}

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
    decided_ = aim_;
    bias_ = 0.0f;
    nextDecisionTime_ = 0.0;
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
    if (time.timeSinceLevelLoad() >= nextDecisionTime_) {
        aim_ = decided_;
        decided_ = std::clamp(Decide(runner), -TrackHalfWidth, TrackHalfWidth);
        nextDecisionTime_ = time.timeSinceLevelLoad() + traits_.reactionSeconds;
    }
    if (!held_) {
        held_ = true;
        sample.pressed = true;
        position_ = {PointerX(x), FingerY};
    } else {
        const float error = aim_ - x;
        if (std::abs(error) < BiasWindow)
            bias_ = std::clamp(bias_ + BiasRate * error * time.deltaTime(), -MaxBias, MaxBias);
        MoveFinger(PointerX(aim_ + traits_.lead * error + bias_), time.deltaTime());
    }
    sample.held = true;
    sample.position = position_;
    return sample;
}

float Autopilot::Decide(const PlayerController& runner) {
    // One draw on every decision, so the noise stream does not depend on what was decided.
    const float miss = random_.Range(-1.0f, 1.0f) * traits_.aimMiss;
    const float x = runner.transform().position().x;
    return x + traits_.reach * (Plan(runner) - x) + miss;
}

float Autopilot::Plan(const PlayerController& runner) {
    const Engine::Vector3 position = runner.transform().position();
    worth_.fill(0.0f);
    const float sight = std::max(runner.Speed(), 1.0f) * traits_.sightSeconds;
    SeeAhead(position, sight, sight * traits_.hazardAttention);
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

void Autopilot::SeeAhead(const Engine::Vector3& runner, float sight, float hazardSight) {
    for (TrackReader::Mark& mark : track_.marks()) {
        const Engine::Collider* volume = mark.volume.Get();
        if (volume == nullptr || !volume->isActiveAndEnabled())
            continue;
        // Placing a volume walks its hierarchy, so only those near her are placed anew each time;
        // a volume far ahead is where it was, and one far behind no longer matters.
        const bool near = mark.bounds.min.z <= runner.z + sight + RefreshMargin &&
                          mark.bounds.max.z >= runner.z - RefreshMargin;
        if (!mark.seen || near) {
            mark.bounds = volume->bounds();
            mark.seen = true;
        }
        const Engine::Bounds& bounds = mark.bounds;
        const bool hazard = mark.value < 0.0f;
        if (bounds.max.z < runner.z - BehindMargin ||
            bounds.min.z > runner.z + (hazard ? hazardSight : sight))
            continue;
        const float reach = hazard ? HazardClearance : RewardReach;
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

void Autopilot::MoveFinger(float pixelX, float deltaSeconds) {
    const float step = traits_.fingerPixelsPerSecond * deltaSeconds;
    position_.x += std::clamp(pixelX - position_.x, -step, step);
}

} // namespace Velmora::App
