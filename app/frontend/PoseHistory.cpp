// PoseHistory: recording the physics-step motion of drawn objects and taking back what is not due.
#include "app/frontend/PoseHistory.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace Velmora::App {

namespace {

// Farther than this in one step is a teleport (a respawn, a reset), which is drawn at once rather
// than swept across the screen.
constexpr float TeleportDistance = 5.0f;

} // namespace

PoseHistory& PoseHistory::Install(Engine::Runtime& runtime) {
    return runtime.AddService(std::make_unique<PoseHistory>(), Phase);
}

void PoseHistory::Track(const std::vector<Engine::GameObject*>& objects) {
    ++tracked_;
    for (Engine::GameObject* object : objects) {
        Trail& track = tracks_[object];
        // An object freed and another made at its address is a new object.
        if (track.object != object) {
            track = Trail{};
            track.object = object;
        }
        Refresh(track);
        track.seen = tracked_;
    }
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != tracked_; });
}

float PoseHistory::stepFraction() const {
    return static_cast<float>(std::clamp(accumulator_ / Engine::Time::PhysicsStep, 0.0, 1.0));
}

Engine::Matrix4 PoseHistory::DrawMatrix(const Engine::GameObject& object) const {
    const Engine::Matrix4 live = object.transform().localToWorldMatrix();
    const auto found = tracks_.find(&object);
    if (found == tracks_.end() || !found->second.stepped || found->second.object != &object)
        return live;
    const Trail& track = found->second;
    return Correction(track, live == track.latestWorld ? track.latest : PoseOf(object)) * live;
}

void PoseHistory::PhysicsStep(float) {
    ++stepsThisFrame_;
    for (auto& [key, track] : tracks_) {
        const Engine::GameObject* object = track.object.Get();
        if (object == nullptr)
            continue;
        track.beforeStep = track.latest;
        Refresh(track);
        track.afterStep = track.latest;
        // What did not move needs nothing taken back.
        const bool moved = track.afterStep.position != track.beforeStep.position ||
                           track.afterStep.rotation != track.beforeStep.rotation;
        track.stepped =
            moved && glm::distance(track.beforeStep.position, track.afterStep.position) < TeleportDistance;
    }
}

void PoseHistory::Frame(float scaledDelta, float) {
    // The runtime's own accumulator, followed: what was added this frame minus the steps it ran.
    accumulator_ =
        std::max(0.0, accumulator_ + scaledDelta - stepsThisFrame_ * double{Engine::Time::PhysicsStep});
    stepsThisFrame_ = 0;
}

PoseHistory::Pose PoseHistory::PoseOf(const Engine::GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}

// A world rotation is worked out up the whole parent chain, while the world matrix is kept; the pose
// cannot have changed while the matrix has not.
void PoseHistory::Refresh(Trail& track) {
    const Engine::GameObject& object = *track.object.Get();
    const Engine::Matrix4 world = object.transform().localToWorldMatrix();
    if (world == track.latestWorld)
        return;
    track.latest = PoseOf(object);
    track.latestWorld = world;
}

Engine::Matrix4 PoseHistory::Correction(const Trail& track, const Pose& live) const {
    const float notDue = 1.0f - stepFraction();
    const Engine::Vector3 positionBack = (track.beforeStep.position - track.afterStep.position) * notDue;
    const Engine::Quaternion stepTurn = track.afterStep.rotation * glm::inverse(track.beforeStep.rotation);
    const Engine::Quaternion turnBack = glm::inverse(glm::slerp(Engine::Math::Identity(), stepTurn, notDue));
    // Turn back about the object's own live position, then move back.
    Engine::Matrix4 correction = glm::translate(Engine::Matrix4(1.0f), live.position + positionBack);
    correction *= glm::mat4_cast(turnBack);
    correction = glm::translate(correction, -live.position);
    return correction;
}

} // namespace Velmora::App
