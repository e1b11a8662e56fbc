// The engine's physics step against Bullet's collision detection, given the same colliders (the
// track of PhysicsBench: static trigger boxes, some turned, and 16 capsules running along it), each
// step of one followed by the same step of the other, so that both meet the same machine. Bullet is
// set up as well as it goes for this scene: statics asleep and kept out of each other's pairs, only
// the moving boxes refreshed, and either its 32-bit sweep and prune or its tree broad phase; a step
// is its broad and narrow phase and the comparison of this step's touching pairs with the last's,
// which is what finding trigger enters takes. The vectorised brute force over the same colliders
// stands beside them as the floor. Arguments: volumes, track length in km, Bullet's broad phase (0
// sweep and prune, 1 tree). Built only where Bullet is installed.
//
// What Bullet's own step does beyond this costs it dearly here: its full collision pass visits every
// object's box (some 25 us for 10,000 sleeping statics), and its sweep and prune keeps a tree of
// every box for ray casts, whose update costs it some 600 us a step. Neither is needed to find
// overlaps, so neither is measured.
#include "support/PhysicsTrack.h"

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Bench::EngineTrack;
using Bench::TrackLayout;

enum class BroadPhase { SweepAndPrune, Tree };

class BulletTrack {
public:
    BulletTrack(const TrackLayout& layout, BroadPhase broadPhase)
        : length_(layout.length), dispatcher_(&configuration_),
          volumeShape_(
              btVector3(TrackLayout::VolumeWidth, TrackLayout::VolumeHeight, TrackLayout::VolumeDepth) *
              0.5f),
          // Bullet's capsule height is the segment between the caps' centres.
          runnerShape_(TrackLayout::RunnerRadius,
                       TrackLayout::RunnerHeight - 2.0f * TrackLayout::RunnerRadius) {
        if (broadPhase == BroadPhase::SweepAndPrune)
            broadphase_ = std::make_unique<bt32BitAxisSweep3>(
                btVector3(-50.0f, -10.0f, -10.0f), btVector3(50.0f, 10.0f, layout.length + 10.0f),
                static_cast<unsigned>(layout.volumes.size() + layout.runnerStarts.size() + 16), nullptr,
                /*disableRaycastAccelerator=*/true);
        else
            broadphase_ = std::make_unique<btDbvtBroadphase>();
        world_ = std::make_unique<btCollisionWorld>(&dispatcher_, broadphase_.get(), &configuration_);
        world_->setForceUpdateAllAabbs(false);
        objects_.reserve(layout.volumes.size() + layout.runnerStarts.size());
        for (const TrackLayout::Volume& volume : layout.volumes)
            AddVolume(volume);
        for (const Engine::Vector3& start : layout.runnerStarts)
            AddRunner(start);
        // The tree moves boxes that keep still into its set of fixed ones over some steps; then it
        // is rebuilt balanced, as it would be for a level that has loaded.
        for (int warm = 0; warm < WarmUpSteps; ++warm)
            Step();
        if (broadPhase == BroadPhase::Tree)
            static_cast<btDbvtBroadphase*>(broadphase_.get())->optimize();
        entered_ = 0;
    }

    ~BulletTrack() {
        for (btCollisionObject& object : objects_)
            world_->removeCollisionObject(&object);
    }

    // Moves the runners as the engine's integration does, then finds this step's touching pairs.
    void Step() {
        for (btCollisionObject* runner : runners_) {
            btTransform& transform = runner->getWorldTransform();
            btVector3 origin =
                transform.getOrigin() + btVector3(0.0f, 0.0f, TrackLayout::RunnerSpeed * 0.02f);
            if (origin.z() > length_)
                origin.setZ(origin.z() - length_);
            transform.setOrigin(origin);
        }
        for (btCollisionObject* runner : runners_)
            world_->updateSingleAabb(runner);
        world_->computeOverlappingPairs();
        dispatcher_.dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(),
                                              world_->getDispatchInfo(), &dispatcher_);
        CountEnters();
    }

    long Entered() const { return entered_; }

private:
    using Pair = std::pair<const void*, const void*>;

    static constexpr int WarmUpSteps = 200;

    void AddVolume(const TrackLayout::Volume& volume) {
        btCollisionObject& object = objects_.emplace_back();
        btTransform transform;
        transform.setIdentity();
        transform.setOrigin(btVector3(volume.position.x, volume.position.y, volume.position.z));
        transform.setRotation(btQuaternion(btVector3(0.0f, 1.0f, 0.0f), btRadians(volume.yawDegrees)));
        object.setWorldTransform(transform);
        object.setCollisionShape(&volumeShape_);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.setActivationState(ISLAND_SLEEPING);
        world_->addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }

    void AddRunner(const Engine::Vector3& start) {
        btCollisionObject& object = objects_.emplace_back();
        btTransform transform;
        transform.setIdentity();
        transform.setOrigin(btVector3(start.x, start.y, start.z));
        object.setWorldTransform(transform);
        object.setCollisionShape(&runnerShape_);
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.setActivationState(DISABLE_DEACTIVATION);
        world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        runners_.push_back(&object);
    }

    // A pair that touches now and did not in the last step is an enter.
    void CountEnters() {
        current_.clear();
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
            if (manifold->getNumContacts() == 0)
                continue;
            const void* a = manifold->getBody0();
            const void* b = manifold->getBody1();
            current_.push_back(a < b ? Pair{a, b} : Pair{b, a});
        }
        std::sort(current_.begin(), current_.end());
        for (const Pair& pair : current_)
            if (!std::binary_search(previous_.begin(), previous_.end(), pair))
                ++entered_;
        previous_.swap(current_);
    }

    float length_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    btBoxShape volumeShape_;
    btCapsuleShape runnerShape_;
    std::vector<btCollisionObject> objects_;
    std::vector<btCollisionObject*> runners_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    long entered_ = 0;
};

template <typename Step>
double TimeOf(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_EngineAgainstBullet(benchmark::State& state) {
    const TrackLayout layout =
        TrackLayout::Make(static_cast<int>(state.range(0)), 1000.0f * static_cast<float>(state.range(1)));
    EngineTrack engine(layout);
    BulletTrack bullet(layout, state.range(2) == 0 ? BroadPhase::SweepAndPrune : BroadPhase::Tree);
    engine.VectorisedBruteForcePairs();
    const long engineBefore = engine.Entered();
    const long bulletBefore = bullet.Entered();
    double engineMicroseconds = 0.0;
    double bulletMicroseconds = 0.0;
    double floorMicroseconds = 0.0;
    for (auto _ : state) {
        const double ours = TimeOf([&] { engine.PhysicsStep(); });
        const double theirs = TimeOf([&] { bullet.Step(); });
        const double floor = TimeOf([&] { benchmark::DoNotOptimize(engine.VectorisedBruteForcePairs()); });
        engineMicroseconds += ours;
        bulletMicroseconds += theirs;
        floorMicroseconds += floor;
        state.SetIterationTime((ours + theirs + floor) * 1e-6);
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineMicroseconds / steps;
    state.counters["bullet_us"] = bulletMicroseconds / steps;
    state.counters["floor_us"] = floorMicroseconds / steps;
    state.counters["bullet_over_engine"] = bulletMicroseconds / engineMicroseconds;
    state.counters["engine_enters_per_step"] = static_cast<double>(engine.Entered() - engineBefore) / steps;
    state.counters["bullet_enters_per_step"] = static_cast<double>(bullet.Entered() - bulletBefore) / steps;
}
// Bullet's sweep and prune takes its boxes one at a time, each sorted into place along three axes:
// 100,000 of them had not been added after 15 minutes, so at that size only its tree is measured.
BENCHMARK(BM_EngineAgainstBullet)
    ->Args({10000, 10, 0})
    ->Args({10000, 10, 1})
    ->Args({100000, 100, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
