// Runtime: the live engine. It owns the scenes, the clock, input, the log, the random generator, the
// component types and the engine's systems, and runs the loop. One runtime is current per thread
// (the last one made on it), which static game code reaches through Runtime::Current(); a test builds
// a fresh one. A runtime is made, run and destroyed on one thread, and runtimes on different threads
// share nothing, so several games can play at once; the game's own singletons are per thread too, so a
// thread plays one game at a time.
//
// One frame, given its real delta (binding order):
//  1. Sample input.
//  2. Scaled delta = real delta x time scale, capped so that at most 8 physics steps run. For each
//     physics step due: waiting OnStart hooks, OnPhysicsStep hooks, then each system's PhysicsStep
//     (tweens that update in the step, then bodies and their trigger and contact events), then the
//     objects waiting for the end of the step are destroyed, and those destroyed during it freed.
//  3. Waiting OnStart hooks, then OnFrame hooks.
//  4. Routines whose wait is over resume.
//  5. Each system's Frame (tweens and delayed calls); named invocations due; delayed destroys due.
//  6. Destroyed objects are freed; each system's EndOfFrame (a scene load activates here).
// Hooks of the same kind run by the component type's execution order, then by creation order.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime made last on this thread and not yet destroyed. Asserts that there is one.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    TypeRegistry& types() { return types_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invocations() { return invocations_; }

    // Services: one object per type that the runtime owns (a settings store, a tween engine, ...).
    // A service that is an EngineSystem also takes part in the loop at its phase.
    template <typename T>
    T& AddService(std::unique_ptr<T> service, int phase = 0);
    template <typename T>
    T* FindService() const;
    template <typename T>
    T& GetService() const;

    // Scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // A scene that is not loaded yet; build objects into it, then activate or discard it.
    std::unique_ptr<Scene> NewScene(std::string name, std::string path = {}, int buildIndex = -1);
    // Destroys every object of the active scene (they get OnDestroyed), frees them, makes `scene`
    // active and restarts the time since the level loaded. Call outside hooks (end of frame).
    void ActivateScene(std::unique_ptr<Scene> scene);
    // Frees a scene that never became active, without hooks.
    void DiscardScene(std::unique_ptr<Scene> scene);
    // Moves a root object, with its children, to the persistent scene that survives loads.
    void DontDestroyOnLoad(GameObject& object);

    // A new, active object in `parent`'s scene under `parent`, or at the root of the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& CreateObject(Scene& scene, std::string name, GameObject* parent = nullptr);
    // Deferred destruction: hooks stop and OnDestroyed runs at once (children too), every Ref reads
    // empty, and memory is freed at the end of the current physics step or frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component);
    // Destroy once the physics step under way has delivered all of its events, so that the object
    // still hears the rest of them (a body that knocks it over need not hide another's contact);
    // outside a physics step, at once.
    void DestroyAfterPhysicsStep(GameObject& object);

    // While a batch is open (a scene or a template being built), new components wait; Commit runs
    // their OnCreate in creation order, Abandon forgets them (the builder frees their objects).
    void BeginBatch();
    void CommitBatch();
    void AbandonBatch();

    // Runs one frame of `realDeltaSeconds` (see the order above).
    void Frame(float realDeltaSeconds);

    template <typename T>
    T* FindObjectOfType() const;
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;

    std::size_t liveComponentCount() const { return live_.size(); }
    // Objects and components made since the runtime started, whether by code, a template or a scene
    // load: a frame in which it does not move instantiated nothing.
    std::uint64_t createdCount() const { return createdCount_; }
    // Objects given another parent since the runtime started: with the two counts above, what tells
    // that the scenes' trees hold what they held, in the same order.
    std::uint64_t reparentedCount() const { return reparentedCount_; }

private:
    friend class GameObject;
    friend class Component;

    struct ServiceEntry {
        std::shared_ptr<void> service;
        EngineSystem* system;
        int phase;
    };

    void AddSystem(EngineSystem& system, int phase);
    // Takes a service that is about to be replaced out of the systems; one replaced during the walk
    // of the systems is kept alive until the walk ends.
    void RetireService(std::type_index type);
    void ForEachSystem(const std::function<void(EngineSystem&)>& call);
    void Register(Component& component);
    void Attach(Component& component);
    void OnDeactivated(GameObject& object);
    void RunPhysicsStep();
    struct HookList {
        std::vector<Component*> components;
        // components[0, sorted) are in the order they run; those after them were added since.
        std::size_t sorted = 0;
        // Where the two parts are merged, kept for its capacity.
        std::vector<Component*> merged;
    };
    static void SortHooks(HookList& list);
    static void EraseDestroyedHooks(HookList& list);
    // Calls `hook(component)` on each started, enabled and active component of the list.
    template <bool HookMovesTransform, typename Hook>
    void Dispatch(HookList& list, Hook hook);
    // Components and their objects lie in memory in the order they were made (see SlotPool), which a
    // walk mostly follows and the hardware reads ahead on its own. The transform that a hook which
    // moves things (a physics step) changes is one load further, through its component: the walk asks
    // for the transforms of the components a few places ahead, so that their loads overlap the hooks
    // that run meanwhile. Frame hooks reach their transforms far less surely than step
    // hooks, and a line asked for in vain costs the walk bandwidth, so theirs are not asked for.
    static constexpr std::size_t PrefetchDistance = 8;
    static void PrefetchTransform(const Component* component);
    static bool TakesHooks(const Component& component) {
        constexpr Component::HookGate open{
            .started = true, .enabled = true, .destroyed = false, .objectActive = true};
        static_assert(sizeof(Component::HookGate) == sizeof(std::uint32_t));
        return std::bit_cast<std::uint32_t>(component.gate_) == std::bit_cast<std::uint32_t>(open);
    }
    void RunPendingStarts();
    static bool RunsBefore(const Component* a, const Component* b);
    static void CollectCreated(GameObject& object, std::vector<Component*>& created);
    void RunDelayedDestroys();
    void ReserveDestroyLists();
    void DestroyThoseWaitingForTheStep();
    void FreeDestroyed();
    void DestroyObjectsOf(Scene& scene);
    // Scenes searched by FindObjectOfType, in order.
    std::array<Scene*, 2> LoadedScenes() const;

    Time time_;
    Input input_;
    Log log_;
    Random random_;
    TypeRegistry types_;
    ComponentCasts casts_;
    std::unordered_map<std::type_index, ServiceEntry> services_;
    std::vector<std::pair<int, EngineSystem*>> systems_;
    std::vector<std::shared_ptr<void>> retiredServices_;
    std::vector<std::pair<int, EngineSystem*>> systemsToAdd_;
    bool walkingSystems_ = false;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;

    std::vector<Component*> live_;
    HookList frameHooks_;
    HookList physicsStepHooks_;
    std::vector<Component*> pendingStart_;
    // Components wait in pendingStart_ for as long as they are disabled or their object inactive, which
    // may be the whole level; the list is looked through again only once one of them may be ready: a
    // component registered, enabled, or on an object that became active.
    bool startsMayBeDue_ = false;
    std::vector<Component*> readyToStart_;
    std::vector<Component*> starting_;
    bool dispatching_ = false;
    std::vector<std::vector<Component*>> batches_;
    std::vector<GameObject*> destroyedObjects_;
    // Lists reused from frame to frame, so that destroying and freeing allocate nothing once warm:
    // the objects being freed, and the components whose OnDestroyed is due (a stack, since those
    // hooks may destroy more).
    std::vector<GameObject*> freeing_;
    std::vector<Component*> destroying_;
    std::vector<Component*> destroyedComponents_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyAfterStep_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t createdCount_ = 0;
    std::uint64_t reparentedCount_ = 0;

    RoutineScheduler routines_;
    InvokeScheduler invocations_;
    Runtime* previous_;
};

template <typename T>
T& Runtime::AddService(std::unique_ptr<T> service, int phase) {
    T& result = *service;
    EngineSystem* system = nullptr;
    if constexpr (std::is_base_of_v<EngineSystem, T>)
        system = &result;
    RetireService(typeid(T));
    services_[typeid(T)] = ServiceEntry{std::shared_ptr<void>(std::move(service)), system, phase};
    if (system != nullptr)
        AddSystem(*system, phase);
    return result;
}

template <typename T>
T* Runtime::FindService() const {
    const auto found = services_.find(typeid(T));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second.service.get());
}

template <typename T>
T& Runtime::GetService() const {
    T* service = FindService<T>();
    assert(service != nullptr && "service not added to the runtime");
    return *service;
}

template <typename T>
T* Runtime::FindObjectOfType() const {
    T* result = nullptr;
    for (Scene* scene : LoadedScenes()) {
        scene->ForEachObject(
            [&](GameObject& object) {
                result = object.GetComponent<T>();
                return result == nullptr;
            },
            true);
        if (result != nullptr)
            break;
    }
    return result;
}

template <typename T>
std::vector<T*> Runtime::FindObjectsOfType() const {
    std::vector<T*> result;
    for (Scene* scene : LoadedScenes())
        scene->ForEachObject(
            [&](GameObject& object) {
                for (T* found : object.GetComponents<T>())
                    result.push_back(found);
                return true;
            },
            true);
    return result;
}

template <typename T>
T* Component::FindObjectOfType() const {
    return runtime().FindObjectOfType<T>();
}

template <typename T>
std::vector<T*> Component::FindObjectsOfType() const {
    return runtime().FindObjectsOfType<T>();
}

} // namespace Engine
