// A module of the engine that takes part in the loop (tweens, physics, scene loading, ...). The
// runtime calls every system in the order of its phase, lower first, at these points of each frame.
#pragma once

namespace Engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After every OnPhysicsStep hook of a physics step.
    virtual void PhysicsStep(float stepSeconds) { (void)stepSeconds; }
    // After routines have resumed; `scaledDelta` may be 0 while `unscaledDelta` is not.
    virtual void Frame(float scaledDelta, float unscaledDelta) {
        (void)scaledDelta;
        (void)unscaledDelta;
    }
    // Last in the frame, after destroyed objects have been freed; where a scene switch happens.
    virtual void EndOfFrame() {}
};

// Phases of the engine's own systems, so that modules agree on their order.
namespace SystemPhase {
inline constexpr int Tweens = 100;
inline constexpr int Physics = 200;
inline constexpr int Animation = 300;
inline constexpr int Audio = 400;
inline constexpr int Particles = 500;
inline constexpr int Analytics = 800;
inline constexpr int Scenes = 900;
} // namespace SystemPhase

} // namespace Engine
