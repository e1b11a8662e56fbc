// PoseHistory: recording the physics-step motion of drawn objects and taking back what is not due.
#include "app/frontend/PoseHistory.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Velmora::App {

namespace {

// Farther than this in one step is a teleport (a respawn, a reset), which is drawn at once rather
// than swept across the screen.
constexpr float TeleportDistance = 5.0f;

} // namespace

PoseHistory& PoseHistory::Install(Engine::Runtime& runtime) {
    return runtime.AddService(std::make_unique<PoseHistory>(runtime), Phase);
}

PoseHistory::~PoseHistory() {
    for (auto& [address, trail] : tracks_)
        if (Engine::GameObject* object = trail->object.Get())
            object->transform().RemoveListener(*trail);
}

PoseHistory::Trail::Trail(PoseHistory& owner, Engine::GameObject& tracked)
    : history(&owner), object(&tracked), address(&tracked) {
    tracked.transform().AddListener(*this);
    // Made now, the matrix tells of the next change.
    Refresh(*this);
}

void PoseHistory::Trail::OnWorldPoseChanged() {
    if (retired || moved)
        return;
    moved = true;
    history->moved_.push_back(this);
}

void PoseHistory::Track(const std::vector<Engine::GameObject*>& objects) {
    ++tracked_;
    FreeRetired();
    if (!SameAsLastTrack(objects))
        Retrack(objects);
    ReadMoved([](Trail& trail) { Refresh(trail); });
}

float PoseHistory::stepFraction() const {
    return static_cast<float>(std::clamp(accumulator_ / Engine::Time::PhysicsStep, 0.0, 1.0));
}

Engine::Matrix4 PoseHistory::DrawMatrix(const Engine::GameObject& object) const {
    const Engine::Matrix4 live = object.transform().localToWorldMatrix();
    if (stepped_.empty())
        return live;
    const auto found = stepped_.find(&object);
    if (found == stepped_.end() || found->second->object != &object)
        return live;
    const Trail& trail = *found->second;
    return Correction(trail, live == trail.latestWorld ? trail.latest : PoseOf(object)) * live;
}

void PoseHistory::PhysicsStep(float) {
    ++stepsThisFrame_;
    // What did not move needs nothing taken back, and what did is among the trails told of a change.
    for (auto& [address, trail] : stepped_)
        trail->stepped = false;
    ReadMoved([](Trail& trail) {
        trail.beforeStep = trail.latest;
        Refresh(trail);
        trail.afterStep = trail.latest;
        const bool moved = trail.afterStep.position != trail.beforeStep.position ||
                           trail.afterStep.rotation != trail.beforeStep.rotation;
        trail.stepped =
            moved && glm::distance(trail.beforeStep.position, trail.afterStep.position) < TeleportDistance;
    });
    std::erase_if(stepped_, [](const auto& entry) { return !entry.second->stepped; });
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

bool PoseHistory::SameAsLastTrack(const std::vector<Engine::GameObject*>& objects) const {
    return runtime_.createdCount() == createdAtLastTrack_ && objects == lastTracked_;
}

void PoseHistory::Retrack(const std::vector<Engine::GameObject*>& objects) {
    for (Engine::GameObject* object : objects) {
        std::unique_ptr<Trail>& trail = tracks_[object];
        // An object freed and another made at its address is a new object.
        if (trail != nullptr && trail->object != object)
            Retire(std::move(trail));
        if (trail == nullptr)
            trail = std::make_unique<Trail>(*this, *object);
        trail->seen = tracked_;
    }
    for (auto entry = tracks_.begin(); entry != tracks_.end();)
        if (entry->second->seen != tracked_) {
            Retire(std::move(entry->second));
            entry = tracks_.erase(entry);
        } else {
            ++entry;
        }
    lastTracked_ = objects;
    createdAtLastTrack_ = runtime_.createdCount();
}

void PoseHistory::Retire(std::unique_ptr<Trail> trail) {
    trail->retired = true;
    if (Engine::GameObject* object = trail->object.Get())
        object->transform().RemoveListener(*trail);
    if (const auto found = stepped_.find(trail->address);
        found != stepped_.end() && found->second == trail.get())
        stepped_.erase(found);
    retired_.emplace_back(std::move(trail), runtime_.time().frameCount());
}

// A destroyed object is freed by the end of the frame it is destroyed in, or of the next one when
// it went between frames; moved_ never names a trail retired before the last Track.
void PoseHistory::FreeRetired() {
    const int frame = runtime_.time().frameCount();
    std::erase_if(retired_, [frame](const auto& entry) { return entry.second < frame - 1; });
}

template <typename Read>
void PoseHistory::ReadMoved(Read read) {
    for (Trail* trail : moved_) {
        trail->moved = false;
        if (trail->retired || trail->object.Get() == nullptr)
            continue;
        read(*trail);
        if (trail->stepped)
            stepped_.emplace(trail->address, trail);
    }
    moved_.clear();
}

// A world rotation is worked out up the whole parent chain, while the world matrix is kept; the pose
// cannot have changed while the matrix has not.
void PoseHistory::Refresh(Trail& trail) {
    const Engine::GameObject& object = *trail.object.Get();
    const Engine::Matrix4 world = object.transform().localToWorldMatrix();
    if (world == trail.latestWorld)
        return;
    trail.latest = PoseOf(object);
    trail.latestWorld = world;
}

Engine::Matrix4 PoseHistory::Correction(const Trail& trail, const Pose& live) const {
    const float notDue = 1.0f - stepFraction();
    const Engine::Vector3 positionBack = (trail.beforeStep.position - trail.afterStep.position) * notDue;
    const Engine::Quaternion stepTurn = trail.afterStep.rotation * glm::inverse(trail.beforeStep.rotation);
    const Engine::Quaternion turnBack = glm::inverse(glm::slerp(Engine::Math::Identity(), stepTurn, notDue));
    // Turn back about the object's own live position, then move back.
    Engine::Matrix4 correction = glm::translate(Engine::Matrix4(1.0f), live.position + positionBack);
    correction *= glm::mat4_cast(turnBack);
    correction = glm::translate(correction, -live.position);
    return correction;
}

} // namespace Velmora::App
