// PoseHistory: what moved in the last physics step, so that drawing can show physics motion between
// steps while frame motion (tweens, menus) is drawn where it is. The game moves in 0.02 s steps and
// the screen refreshes at its own rate; without this the runner would stutter at any rate but 50 Hz.
//
// For every object it tracks, it keeps its world pose before and after the last physics step that
// ran. The pose to draw is the live pose with the part of that step's motion that is not yet due
// taken back: for an object moved only in steps this is the interpolation between the two steps,
// and an object moved only in frames is drawn as it is. Most drawn objects stand still, so each
// tracked transform tells the history when it may have moved, and only those are read again.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformListener.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmora::App {

class PoseHistory : public Engine::EngineSystem {
public:
    // After every system of the engine, so the step's motion is complete when it is recorded.
    static constexpr int Phase = 10000;

    // Adds the history to `runtime` as a service, replacing one added before.
    static PoseHistory& Install(Engine::Runtime& runtime);

    explicit PoseHistory(Engine::Runtime& runtime) : runtime_(runtime) {}
    ~PoseHistory() override;
    PoseHistory(const PoseHistory&) = delete;
    PoseHistory& operator=(const PoseHistory&) = delete;

    // Call once a frame after Runtime::Frame, with the objects that will be drawn; objects not
    // named again are forgotten.
    void Track(const std::vector<Engine::GameObject*>& objects);
    // How far the clock is between the last physics step and the next one, 0..1.
    float stepFraction() const;
    // The world matrix to draw `object` with now.
    Engine::Matrix4 DrawMatrix(const Engine::GameObject& object) const;

    void PhysicsStep(float stepSeconds) override;
    void Frame(float scaledDelta, float unscaledDelta) override;

private:
    struct Pose {
        Engine::Vector3 position{0.0f};
        Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // One tracked object. It listens to the object's transform, which tells it once when the world
    // matrix goes out of date and again only after the matrix has been made anew, as Refresh does.
    struct Trail final : Engine::TransformListener {
        Trail(PoseHistory& history, Engine::GameObject& object);
        void OnWorldPoseChanged() override;
        void OnHierarchyChanged() override {}

        PoseHistory* history;
        // The object while it lives, and the address it was tracked at.
        Engine::Ref<Engine::GameObject> object;
        const Engine::GameObject* address;
        // The pose at the end of the last frame or physics step, whichever came later, and the
        // world matrix it was read at.
        Pose latest;
        Engine::Matrix4 latestWorld{0.0f};
        // The last physics step's motion, when there was any that is drawn swept.
        Pose beforeStep;
        Pose afterStep;
        bool stepped = false;
        // Whether the transform told of a change not read yet.
        bool moved = false;
        // No longer tracked: it hears nothing more, but may still be listed on its transform.
        bool retired = false;
        // The Track call that last named the object.
        std::uint64_t seen = 0;
    };

    static Pose PoseOf(const Engine::GameObject& object);
    // Whether the named objects are those of the last Track, in its order, and no object has been
    // made since, so that none of them can be a new one at a freed one's address.
    bool SameAsLastTrack(const std::vector<Engine::GameObject*>& objects) const;
    void Retrack(const std::vector<Engine::GameObject*>& objects);
    // Stops `trail`; it is freed only once a frame has ended since, when a dead object it may still
    // listen to has surely been freed before it.
    void Retire(std::unique_ptr<Trail> trail);
    void FreeRetired();
    // Brings `trail.latest` up to the object's pose now.
    static void Refresh(Trail& trail);
    // Passes `read` each live trail whose transform told of a change since the last call.
    template <typename Read>
    void ReadMoved(Read read);
    // The part of the last step's motion that is not due yet, as a world matrix applied to the live
    // pose; identity when the object did not move in that step.
    Engine::Matrix4 Correction(const Trail& trail, const Pose& live) const;

    Engine::Runtime& runtime_;
    std::unordered_map<const Engine::GameObject*, std::unique_ptr<Trail>> tracks_;
    // The trails whose last step is drawn swept, by object: few of all that are tracked.
    std::unordered_map<const Engine::GameObject*, Trail*> stepped_;
    std::vector<Trail*> moved_;
    std::vector<std::pair<std::unique_ptr<Trail>, int>> retired_;
    std::vector<Engine::GameObject*> lastTracked_;
    std::uint64_t createdAtLastTrack_ = 0;
    std::uint64_t tracked_ = 0;
    double accumulator_ = 0.0;
    int stepsThisFrame_ = 0;
};

} // namespace Velmora::App
