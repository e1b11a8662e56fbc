// PoseHistory: what moved in the last physics step, so that drawing can show physics motion between
// steps while frame motion (tweens, menus) is drawn where it is. The game moves in 0.02 s steps and
// the screen refreshes at its own rate; without this the runner would stutter at any rate but 50 Hz.
//
// For every object it tracks, it keeps its world pose before and after the last physics step that
// ran. The pose to draw is the live pose with the part of that step's motion that is not yet due
// taken back: for an object moved only in steps this is the interpolation between the two steps,
// and an object moved only in frames is drawn as it is. Most drawn objects stand still, so a pose is
// read again only when the object's world matrix, which the engine keeps, has changed.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Velmora::App {

class PoseHistory : public Engine::EngineSystem {
public:
    // After every system of the engine, so the step's motion is complete when it is recorded.
    static constexpr int Phase = 10000;

    // Adds the history to `runtime` as a service, replacing one added before.
    static PoseHistory& Install(Engine::Runtime& runtime);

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
    struct Trail {
        Engine::Ref<Engine::GameObject> object;
        // The pose at the end of the last frame or physics step, whichever came later, and the
        // world matrix it was read at.
        Pose latest;
        Engine::Matrix4 latestWorld{0.0f};
        // The last physics step's motion, when there was any that is drawn swept.
        Pose beforeStep;
        Pose afterStep;
        bool stepped = false;
        // The Track call that last named the object.
        std::uint64_t seen = 0;
    };

    static Pose PoseOf(const Engine::GameObject& object);
    // Brings `track.latest` up to the object's pose now.
    static void Refresh(Trail& track);
    // The part of the last step's motion that is not due yet, as a world matrix applied to the live
    // pose; identity when the object did not move in that step.
    Engine::Matrix4 Correction(const Trail& track, const Pose& live) const;

    std::unordered_map<const Engine::GameObject*, Trail> tracks_;
    std::uint64_t tracked_ = 0;
    double accumulator_ = 0.0;
    int stepsThisFrame_ = 0;
};

} // namespace Velmora::App
