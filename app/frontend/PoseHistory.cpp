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
    std::unordered_map<const Engine::GameObject*, Trail> kept;
    kept.reserve(objects.size());
    for (Engine::GameObject* object : objects) {
        auto found = tracks_.find(object);
        // An object freed and another made at its address is a new object.
        if (found != tracks_.end() && found->second.object == object) {
            found->second.latest = PoseOf(*object);
            kept.emplace(object, found->second);
        } else {
            Trail trail;
            trail.object = object;
            trail.latest = PoseOf(*object);
            kept.emplace(object, trail);
        }
    }
    tracks_ = std::move(kept);
}

float PoseHistory::stepFraction() const {
    return static_cast<float>(std::clamp(accumulator_ / Engine::Time::PhysicsStep, 0.0, 1.0));
}

Engine::Matrix4 PoseHistory::DrawMatrix(const Engine::GameObject& object) const {
    const Engine::Matrix4 live = object.transform().localToWorldMatrix();
    const auto found = tracks_.find(&object);
    if (found == tracks_.end() || !found->second.stepped || found->second.object != &object)
        return live;
    return Correction(found->second, PoseOf(object)) * live;
}

void PoseHistory::PhysicsStep(float) {
    ++stepsThisFrame_;
    for (auto& [key, track] : tracks_) {
        const Engine::GameObject* object = track.object.Get();
        if (object == nullptr)
            continue;
        track.beforeStep = track.latest;
        track.afterStep = track.latest = PoseOf(*object);
        track.stepped = glm::distance(track.beforeStep.position, track.afterStep.position) < TeleportDistance;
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
