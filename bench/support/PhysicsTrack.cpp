/*
 * Turns a generated layout into trigger boxes and moving capsules in a runtime, then steps them
 * and counts overlaps by direct loops. Both ways of stepping end by wrapping the runners, so the
 * bodies stay on the track however long a benchmark runs. The counting passes read the runners'
 * shapes afresh on each call but take the volumes' from arrays filled on first use, which is right
 * only while the volumes stay where the constructor put them.
 */
#include "support/PhysicsTrack.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeIntersection.h"

#include <cstdint>
#include <random>

namespace Bench {

// One runner's tally, which is never reset: a caller that wants the enters of a period must take
// the difference of two Entered() readings.
class EngineTrack::EnterCounter : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider&) override { ++entered; }
    long entered = 0;
};

TrackLayout TrackLayout::Make(int volumes, float length) {
    TrackLayout layout;
    layout.length = length;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f);
    for (int i = 0; i < volumes; ++i) {
        // Centre of the i-th of `volumes` equal slices: 1000 volumes over 500 m stand at z = 0.25,
        // 0.75, 1.25 and so on.
        const Engine::Vector3 position(across(random), 1.0f, (i + 0.5f) * length / volumes);
        layout.volumes.push_back({position, i % 3 == 0 ? TurnedYawDegrees : 0.0f});
    }
    // Sixteen lanes from x = -3.75 to 3.75, with starts staggered along z: on 800 m they are 50 m
    // apart, the last at 750.
    for (int i = 0; i < Runners; ++i)
        layout.runnerStarts.emplace_back(-3.75f + 0.5f * i, RunnerY, i * length / Runners);
    return layout;
}

// physics_ is installed into runtime_, so runtime_ must stay declared before it in the class.
EngineTrack::EngineTrack(const TrackLayout& layout)
    : length_(layout.length), physics_(Engine::Physics::Install(runtime_)) {
    for (const TrackLayout::Volume& volume : layout.volumes) {
        Engine::GameObject& object = runtime_.CreateObject("Volume");
        object.transform().SetPosition(volume.position);
        if (volume.yawDegrees != 0.0f)
            object.transform().SetEulerAngles(Engine::Vector3(0.0f, volume.yawDegrees, 0.0f));
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(
            Engine::Vector3(TrackLayout::VolumeWidth, TrackLayout::VolumeHeight, TrackLayout::VolumeDepth));
        box.SetTrigger(true);
    }
    for (const Engine::Vector3& start : layout.runnerStarts) {
        Engine::GameObject& runner = runtime_.CreateObject("Runner");
        runner.transform().SetPosition(start);
        counters_.push_back(&runner.AddComponent<EnterCounter>());
        auto& body = runner.AddComponent<Engine::Rigidbody>();
        // The scene holds only triggers, so nothing would stop a falling runner from leaving the
        // volumes' height.
        body.SetUseGravity(false);
        body.SetVelocity(Engine::Vector3(0.0f, 0.0f, TrackLayout::RunnerSpeed));
        auto& capsule = runner.AddComponent<Engine::CapsuleCollider>();
        capsule.SetRadius(TrackLayout::RunnerRadius);
        capsule.SetHeight(TrackLayout::RunnerHeight);
        runners_.push_back(&body);
    }
    // Enters heard during these steps already count in Entered().
    for (int warm = 0; warm < 10; ++warm)
        EngineStep();
}

void EngineTrack::PhysicsStep() {
    physics_.PhysicsStep(Engine::Time::PhysicsStep);
    WrapRunners();
}

void EngineTrack::EngineStep() {
    runtime_.Frame(Engine::Time::PhysicsStep);
    WrapRunners();
}

long EngineTrack::Entered() const {
    long entered = 0;
    for (const EnterCounter* counter : counters_)
        entered += counter->entered;
    return entered;
}

// Counts pairs that overlap at this moment, not enters: a runner that stays inside a volume is
// counted again on each call.
int EngineTrack::BruteForcePairs() {
    if (volumeShapes_.empty())
        CollectVolumes();
    int overlapping = 0;
    for (const Engine::Rigidbody* runner : runners_) {
        const Engine::ColliderShape shape = runner->GetComponent<Engine::Collider>()->worldShape();
        const Engine::Bounds bounds = shape.bounds();
        for (std::size_t i = 0; i < volumeShapes_.size(); ++i)
            if (volumeBounds_[i].Overlaps(bounds) && Engine::Intersect(shape, volumeShapes_[i]))
                ++overlapping;
    }
    return overlapping;
}

int EngineTrack::VectorisedBruteForcePairs() {
    if (volumeShapes_.empty())
        CollectVolumes();
    const std::size_t count = minX_.size();
    // Plain pointers and an int mask: a store through a byte or a member could alias the bounds,
    // which would keep the compiler from vectorising the loop.
    const float* const minX = minX_.data();
    const float* const maxX = maxX_.data();
    const float* const minY = minY_.data();
    const float* const maxY = maxY_.data();
    const float* const minZ = minZ_.data();
    const float* const maxZ = maxZ_.data();
    // One 0 or 1 per volume, overwritten for each runner. The comparisons are joined with & rather
    // than &&, which leaves no branches in the loop.
    std::int32_t* const hits = hits_.data();
    int overlapping = 0;
    for (const Engine::Rigidbody* runner : runners_) {
        const Engine::ColliderShape shape = runner->GetComponent<Engine::Collider>()->worldShape();
        const Engine::Bounds b = shape.bounds();
        for (std::size_t i = 0; i < count; ++i)
            hits[i] = (minX[i] <= b.max.x) & (b.min.x <= maxX[i]) & (minY[i] <= b.max.y) &
                      (b.min.y <= maxY[i]) & (minZ[i] <= b.max.z) & (b.min.z <= maxZ[i]);
        // A separate loop, because the call to the exact test would keep the bounds loop from
        // being vectorised.
        for (std::size_t i = 0; i < count; ++i)
            if (hits[i] != 0 && Engine::Intersect(shape, volumeShapes_[i]))
                ++overlapping;
    }
    return overlapping;
}

void EngineTrack::WrapRunners() {
    for (Engine::Rigidbody* runner : runners_) {
        Engine::Transform& transform = runner->transform();
        if (transform.position().z > length_)
            transform.SetPosition(transform.position() - Engine::Vector3(0.0f, 0.0f, length_));
    }
}

// Appends to every array in the same order, so index i means the same volume in all of them; a
// second run on filled arrays would count each volume twice. Runners carry capsules, so searching
// for boxes finds the volumes alone.
void EngineTrack::CollectVolumes() {
    for (Engine::BoxCollider* box : runtime_.FindObjectsOfType<Engine::BoxCollider>()) {
        volumeShapes_.push_back(box->worldShape());
        const Engine::Bounds bounds = volumeShapes_.back().bounds();
        volumeBounds_.push_back(bounds);
        minX_.push_back(bounds.min.x);
        maxX_.push_back(bounds.max.x);
        minY_.push_back(bounds.min.y);
        maxY_.push_back(bounds.max.y);
        minZ_.push_back(bounds.min.z);
        maxZ_.push_back(bounds.max.z);
    }
    hits_.resize(minX_.size());
}

} // namespace Bench
