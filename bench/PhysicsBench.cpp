// The physics step on a 10 km track (z from 0 to 10,000) with thousands of static trigger volumes,
// some turned, and 16 bodies running along it: time and heap allocations per step, for the physics
// system alone and for a whole engine step (which also visits every collider component), beside a
// brute-force test of every body against every volume over the same colliders. Arguments: volumes,
// track length in km. Ten times the volumes on the same track means ten times the overlaps a body
// really has; the 100 km track keeps the density of the 10 km one, to show the cost of the count.
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeIntersection.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int Runners = 16;

class EnterCounter : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider&) override { ++entered; }
    long entered = 0;
};

class Track {
public:
    Track(int volumes, float length) : length_(length), physics_(Engine::Physics::Install(runtime_)) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-4.0f, 4.0f);
        for (int i = 0; i < volumes; ++i) {
            Engine::GameObject& volume = runtime_.CreateObject("Volume");
            volume.transform().SetPosition(
                Engine::Vector3(across(random), 1.0f, (i + 0.5f) * length / volumes));
            if (i % 3 == 0)
                volume.transform().SetEulerAngles(Engine::Vector3(0.0f, 30.0f, 0.0f));
            auto& box = volume.AddComponent<Engine::BoxCollider>();
            box.SetSize(Engine::Vector3(1.5f, 2.0f, 0.5f));
            box.SetTrigger(true);
        }
        for (int i = 0; i < Runners; ++i) {
            Engine::GameObject& runner = runtime_.CreateObject("Runner");
            runner.transform().SetPosition(Engine::Vector3(-3.75f + 0.5f * i, 1.0f, i * length / Runners));
            counters_.push_back(&runner.AddComponent<EnterCounter>());
            auto& body = runner.AddComponent<Engine::Rigidbody>();
            body.SetUseGravity(false);
            body.SetVelocity(Engine::Vector3(0.0f, 0.0f, 20.0f));
            auto& capsule = runner.AddComponent<Engine::CapsuleCollider>();
            capsule.SetRadius(0.4f);
            capsule.SetHeight(1.8f);
            runners_.push_back(&body);
        }
        for (int warm = 0; warm < 10; ++warm)
            EngineStep();
    }

    void PhysicsStep() {
        physics_.PhysicsStep(Engine::Time::PhysicsStep);
        WrapRunners();
    }
    void EngineStep() {
        runtime_.Frame(Engine::Time::PhysicsStep);
        WrapRunners();
    }
    long Entered() const {
        long entered = 0;
        for (const EnterCounter* counter : counters_)
            entered += counter->entered;
        return entered;
    }

    // Every body against every volume: bounds first, then the exact test, as a naive pass would.
    int BruteForcePairs() {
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

private:
    void WrapRunners() {
        for (Engine::Rigidbody* runner : runners_) {
            Engine::Transform& transform = runner->transform();
            if (transform.position().z > length_)
                transform.SetPosition(transform.position() - Engine::Vector3(0.0f, 0.0f, length_));
        }
    }

    void CollectVolumes() {
        for (Engine::BoxCollider* box : runtime_.FindObjectsOfType<Engine::BoxCollider>()) {
            volumeShapes_.push_back(box->worldShape());
            volumeBounds_.push_back(volumeShapes_.back().bounds());
        }
    }

    float length_;
    Engine::Runtime runtime_;
    Engine::Physics& physics_;
    std::vector<Engine::Rigidbody*> runners_;
    std::vector<EnterCounter*> counters_;
    std::vector<Engine::ColliderShape> volumeShapes_;
    std::vector<Engine::Bounds> volumeBounds_;
};

template <typename Run>
void Measure(benchmark::State& state, Track& track, Run run) {
    const long enteredBefore = track.Entered();
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        run();
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocationsBefore) / steps);
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(track.Entered() - enteredBefore) / steps);
}

void BM_PhysicsStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), 1000.0f * static_cast<float>(state.range(1)));
    Measure(state, track, [&] { track.PhysicsStep(); });
}
BENCHMARK(BM_PhysicsStep)
    ->Args({10000, 10})
    ->Args({100000, 10})
    ->Args({100000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_EngineStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), 1000.0f * static_cast<float>(state.range(1)));
    Measure(state, track, [&] { track.EngineStep(); });
}
BENCHMARK(BM_EngineStep)->Args({10000, 10})->Args({100000, 10})->Unit(benchmark::kMicrosecond);

void BM_BruteForcePairs(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), 1000.0f * static_cast<float>(state.range(1)));
    track.BruteForcePairs(); // collects the volumes once, outside the measurement
    Measure(state, track, [&] { benchmark::DoNotOptimize(track.BruteForcePairs()); });
}
BENCHMARK(BM_BruteForcePairs)->Args({10000, 10})->Args({100000, 10})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
