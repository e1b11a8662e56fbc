// The physics benchmarks' scene: a straight track (z from 0 to its length) with thousands of static
// trigger volumes, some turned, and 16 bodies running along it at 20 m/s, each wrapped back to the
// start at the end. The layout is data, so that every engine measured is given the same colliders;
// EngineTrack builds it in the engine, and the brute-force passes test it without any broad phase.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Physics;
class Rigidbody;
} // namespace Engine

namespace Bench {

struct TrackLayout {
    static constexpr int Runners = 16;
    static constexpr float RunnerSpeed = 20.0f;
    static constexpr float RunnerRadius = 0.4f;
    // End to end, caps included.
    static constexpr float RunnerHeight = 1.8f;
    static constexpr float RunnerY = 1.0f;
    static constexpr float VolumeWidth = 1.5f;
    static constexpr float VolumeHeight = 2.0f;
    static constexpr float VolumeDepth = 0.5f;
    static constexpr float TurnedYawDegrees = 30.0f;

    struct Volume {
        Engine::Vector3 position;
        float yawDegrees;
    };

    // `volumes` spread evenly along `length` metres, at random across the track (a fixed seed).
    static TrackLayout Make(int volumes, float length);

    float length = 0.0f;
    std::vector<Volume> volumes;
    std::vector<Engine::Vector3> runnerStarts;
};

// The layout in an engine runtime: a box trigger per volume, a body with a capsule per runner.
class EngineTrack {
public:
    explicit EngineTrack(const TrackLayout& layout);

    // The physics service's step alone, or a whole frame of one step (every hook and system).
    void PhysicsStep();
    void EngineStep();
    // Trigger enters the runners have heard so far.
    long Entered() const;
    // Every runner against every volume: bounds first, then the exact test, as a naive pass would.
    int BruteForcePairs();
    // The same test with the volumes' bounds laid out one array per face, so that the bounds test of
    // a runner against all of them is a loop the compiler turns into vector instructions; only the
    // volumes that pass it get the exact test. The floor that a broad phase must beat.
    int VectorisedBruteForcePairs();

private:
    class EnterCounter;

    void WrapRunners();
    void CollectVolumes();

    float length_;
    Engine::Runtime runtime_;
    Engine::Physics& physics_;
    std::vector<Engine::Rigidbody*> runners_;
    std::vector<EnterCounter*> counters_;
    std::vector<Engine::ColliderShape> volumeShapes_;
    std::vector<Engine::Bounds> volumeBounds_;
    // The bounds again, one array per face.
    std::vector<float> minX_, maxX_, minY_, maxY_, minZ_, maxZ_;
    std::vector<std::int32_t> hits_;
};

} // namespace Bench
