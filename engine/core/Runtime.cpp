#include "engine/core/Runtime.h"

#include <algorithm>
#include <iterator>

namespace Engine {

namespace {

// Each thread has its own current runtime, so runtimes on different threads run side by side.
thread_local Runtime* current = nullptr;
constexpr double StepTolerance = 1e-9;

bool HasLiveObjects(const Scene& scene) {
    return !scene.ForEachObject([](GameObject&) { return false; }, false);
}

} // namespace

Runtime::Runtime()
    : activeScene_(std::make_unique<Scene>("Untitled")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")), routines_(time_), invocations_(time_),
      previous_(current) {
    time_.SetApplicationVersion(VELMORA_VERSION);
    ReserveDestroyLists();
    current = this;
}

// The lists of destroyed objects trade places each frame, so both get room for a frame's usual
// destroys: otherwise the first destroy of a run, mid-level, would allocate.
void Runtime::ReserveDestroyLists() {
    constexpr std::size_t ReservedDestroys = 64;
    destroyedObjects_.reserve(ReservedDestroys);
    freeing_.reserve(ReservedDestroys);
    destroying_.reserve(ReservedDestroys);
    destroyedComponents_.reserve(ReservedDestroys);
}

Runtime::~Runtime() {
    if (current == this)
        current = previous_;
}

Runtime& Runtime::Current() {
    assert(current != nullptr && "no runtime exists");
    return *current;
}

Runtime* Runtime::CurrentOrNull() {
    return current;
}

std::unique_ptr<Scene> Runtime::NewScene(std::string name, std::string path, int buildIndex) {
    return std::make_unique<Scene>(std::move(name), std::move(path), buildIndex);
}

void Runtime::ActivateScene(std::unique_ptr<Scene> scene) {
    assert(!dispatching_ && "scenes switch outside hooks");
    // OnDestroyed of the old objects may make new ones in the old scene; they go too.
    while (HasLiveObjects(*activeScene_)) {
        DestroyObjectsOf(*activeScene_);
        FreeDestroyed();
    }
    activeScene_ = std::move(scene);
    time_.levelLoadTime_ = time_.time_;
    time_.levelLoadUnscaledTime_ = time_.unscaledTime_;
}

void Runtime::DiscardScene(std::unique_ptr<Scene> scene) {
    scene.reset();
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_ != nullptr)
        root = root->parent_;
    Scene& from = *root->scene_;
    if (&from == persistentScene_.get())
        return;
    const auto found = std::find_if(from.roots_.begin(), from.roots_.end(),
                                    [root](const auto& candidate) { return candidate.get() == root; });
    assert(found != from.roots_.end());
    persistentScene_->roots_.push_back(std::move(*found));
    from.roots_.erase(found);
    root->scene_ = persistentScene_.get();
    root->RefreshActiveInHierarchy(true);
}

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
    return CreateObject(parent == nullptr ? *activeScene_ : parent->scene(), std::move(name), parent);
}

GameObject& Runtime::CreateObject(Scene& scene, std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    ++createdCount_;
    GameObject& result = *object;
    if (parent != nullptr) {
        result.LinkParent(parent);
        result.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
        if (parent->destroyed_)
            result.MarkDestroyed();
    } else {
        scene.roots_.push_back(std::move(object));
    }
    return result;
}

void Runtime::Destroy(GameObject& object) {
    if (object.destroyed_)
        return;
    object.MarkDestroyed();
    destroyedObjects_.push_back(&object);
    // Collected first, so that objects an OnDestroyed hook adds below get no call. A hook that
    // destroys more collects past this call's part of the list, and takes its part off again.
    const std::size_t first = destroying_.size();
    CollectCreated(object, destroying_);
    const std::size_t end = destroying_.size();
    for (std::size_t i = first; i < end; ++i)
        destroying_[i]->OnDestroyed();
    destroying_.resize(first);
}

void Runtime::CollectCreated(GameObject& object, std::vector<Component*>& created) {
    for (const auto& component : object.components_)
        if (component->created_)
            created.push_back(component.get());
    for (const auto& child : object.children_)
        CollectCreated(*child, created);
}

void Runtime::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time_ + delaySeconds});
}

void Runtime::Destroy(Component& component) {
    if (component.gate_.destroyed)
        return;
    component.gate_.destroyed = true;
    component.MarkDead();
    destroyedComponents_.push_back(&component);
    if (component.created_)
        component.OnDestroyed();
}

void Runtime::DestroyAfterPhysicsStep(GameObject& object) {
    if (!time_.inPhysicsStep_) {
        Destroy(object);
        return;
    }
    destroyAfterStep_.emplace_back(&object);
}

void Runtime::BeginBatch() {
    batches_.emplace_back();
}

void Runtime::CommitBatch() {
    assert(!batches_.empty());
    std::vector<Component*> batch = std::move(batches_.back());
    batches_.pop_back();
    for (Component* component : batch)
        Register(*component);
    for (Component* component : batch) {
        if (component->gate_.destroyed)
            continue;
        component->created_ = true;
        component->OnCreate();
    }
}

void Runtime::AbandonBatch() {
    assert(!batches_.empty());
    batches_.pop_back();
}

template <bool HookMovesTransform, typename Hook>
void Runtime::Dispatch(HookList& list, Hook hook) {
    if (list.sorted < list.components.size())
        SortHooks(list);
    dispatching_ = true;
    // Components added by a hook are appended and wait for their OnStart, so the count is fixed.
    const std::size_t count = list.components.size();
    // By index: a hook that adds a component may move the list.
    const auto visit = [&](std::size_t i) {
        Component& component = *list.components[i];
        if (TakesHooks(component))
            hook(component);
    };
    // The last few need nothing asked for ahead, which spares the rest a bounds check.
    std::size_t i = 0;
    if constexpr (HookMovesTransform)
        for (; i + PrefetchDistance < count; ++i) {
            PrefetchTransform(list.components[i + PrefetchDistance]);
            visit(i);
        }
    for (; i < count; ++i)
        visit(i);
    dispatching_ = false;
}

// Only the components added since the last walk can be out of order: sorted apart and merged in,
// they cost a pass over the list rather than a sort of all of it, which a level that makes objects
// as it plays would pay for thousands of components each time.
void Runtime::SortHooks(HookList& list) {
    std::vector<Component*>& components = list.components;
    const auto added = components.begin() + static_cast<std::ptrdiff_t>(list.sorted);
    std::sort(added, components.end(), RunsBefore);
    if (list.sorted > 0 && RunsBefore(*added, *(added - 1))) {
        list.merged.clear();
        std::merge(components.begin(), added, added, components.end(), std::back_inserter(list.merged),
                   RunsBefore);
        components.swap(list.merged);
    }
    list.sorted = components.size();
}

void Runtime::EraseDestroyedHooks(HookList& list) {
    const auto isDestroyed = [](const Component* component) { return component->gate_.destroyed; };
    const auto sortedEnd = list.components.begin() + static_cast<std::ptrdiff_t>(list.sorted);
    list.sorted -= static_cast<std::size_t>(std::count_if(list.components.begin(), sortedEnd, isDestroyed));
    std::erase_if(list.components, isDestroyed);
}

void Runtime::PrefetchTransform(const Component* component) {
    __builtin_prefetch(component->transform_);
}

void Runtime::Frame(float realDeltaSeconds) {
    const float realDelta = std::max(0.0f, realDeltaSeconds);
    const float scaledDelta =
        std::min(realDelta * time_.timeScale_, Time::PhysicsStep * Time::MaxPhysicsStepsPerFrame);
    ++time_.frameCount_;
    time_.deltaTime_ = scaledDelta;
    time_.unscaledDeltaTime_ = realDelta;
    time_.time_ += scaledDelta;
    time_.unscaledTime_ += realDelta;

    input_.Sample(time_);

    time_.physicsAccumulator_ += scaledDelta;
    for (int steps = 0; steps < Time::MaxPhysicsStepsPerFrame &&
                        time_.physicsAccumulator_ + StepTolerance >= Time::PhysicsStep;
         ++steps) {
        time_.physicsAccumulator_ = std::max(0.0, time_.physicsAccumulator_ - Time::PhysicsStep);
        RunPhysicsStep();
    }

    RunPendingStarts();
    Dispatch<false>(frameHooks_, [](Component& component) { component.OnFrame(); });
    routines_.ResumeDue();
    ForEachSystem([&](EngineSystem& system) { system.Frame(scaledDelta, realDelta); });
    invocations_.RunDue();
    RunDelayedDestroys();

    FreeDestroyed();
    ForEachSystem([](EngineSystem& system) { system.EndOfFrame(); });
}

void Runtime::AddSystem(EngineSystem& system, int phase) {
    // A service added while the systems are being called (by an OnCreate during a scene switch)
    // joins after that walk, so the walk never sees its list change.
    if (walkingSystems_) {
        systemsToAdd_.push_back({phase, &system});
        return;
    }
    const auto position = std::upper_bound(systems_.begin(), systems_.end(), phase,
                                           [](int value, const auto& entry) { return value < entry.first; });
    systems_.insert(position, {phase, &system});
}

void Runtime::RetireService(std::type_index type) {
    const auto found = services_.find(type);
    if (found == services_.end())
        return;
    if (EngineSystem* retired = found->second.system) {
        for (auto& entry : systems_)
            if (entry.second == retired)
                entry.second = nullptr;
        std::erase_if(systemsToAdd_, [retired](const auto& entry) { return entry.second == retired; });
    }
    if (walkingSystems_)
        retiredServices_.push_back(std::move(found->second.service));
    else
        std::erase_if(systems_, [](const auto& entry) { return entry.second == nullptr; });
}

void Runtime::ForEachSystem(const std::function<void(EngineSystem&)>& call) {
    walkingSystems_ = true;
    // By index: a system replaced during the walk is marked empty, never erased, until it ends.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (EngineSystem* system = systems_[i].second)
            call(*system);
    walkingSystems_ = false;
    std::erase_if(systems_, [](const auto& entry) { return entry.second == nullptr; });
    retiredServices_.clear();
    std::vector<std::pair<int, EngineSystem*>> added;
    added.swap(systemsToAdd_);
    for (const auto& [phase, system] : added)
        AddSystem(*system, phase);
}

void Runtime::Register(Component& component) {
    ++createdCount_;
    live_.push_back(&component);
    for (auto [receives, list] : {std::pair{component.receivesFrame_, &frameHooks_},
                                  std::pair{component.receivesPhysicsStep_, &physicsStepHooks_}})
        if (receives)
            list->components.push_back(&component);
    pendingStart_.push_back(&component);
    startsMayBeDue_ = true;
}

void Runtime::Attach(Component& component) {
    if (!batches_.empty()) {
        batches_.back().push_back(&component);
        return;
    }
    Register(component);
    component.created_ = true;
    component.OnCreate();
}

void Runtime::OnDeactivated(GameObject& object) {
    routines_.StopAllBelow(object);
}

void Runtime::RunPhysicsStep() {
    RunPendingStarts();
    time_.inPhysicsStep_ = true;
    Dispatch<true>(physicsStepHooks_, [](Component& component) { component.OnPhysicsStep(); });
    ForEachSystem([](EngineSystem& system) { system.PhysicsStep(Time::PhysicsStep); });
    time_.inPhysicsStep_ = false;
    DestroyThoseWaitingForTheStep();
    FreeDestroyed();
}

void Runtime::RunPendingStarts() {
    if (!startsMayBeDue_)
        return;
    while (!pendingStart_.empty()) {
        readyToStart_.clear();
        for (Component* component : pendingStart_)
            if (!component->gate_.destroyed && component->isActiveAndEnabled())
                readyToStart_.push_back(component);
        std::erase_if(pendingStart_, [](const Component* component) {
            return component->gate_.destroyed || component->isActiveAndEnabled();
        });
        if (readyToStart_.empty())
            break;
        std::sort(readyToStart_.begin(), readyToStart_.end(), RunsBefore);
        // OnStart may deactivate an object whose turn has not come; it waits for its next activation.
        starting_.swap(readyToStart_);
        for (Component* component : starting_) {
            if (component->gate_.destroyed || component->gate_.started)
                continue;
            if (!component->isActiveAndEnabled()) {
                pendingStart_.push_back(component);
                continue;
            }
            component->gate_.started = true;
            component->OnStart();
        }
        starting_.clear();
    }
    startsMayBeDue_ = false;
}

bool Runtime::RunsBefore(const Component* a, const Component* b) {
    const int orderA = a->type().executionOrder();
    const int orderB = b->type().executionOrder();
    return orderA != orderB ? orderA < orderB : a->sequence_ < b->sequence_;
}

void Runtime::RunDelayedDestroys() {
    if (delayedDestroys_.empty())
        return;
    const double now = time_.time_ + 1e-6;
    for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].due > now)
            continue;
        if (GameObject* object = delayedDestroys_[i].object.Get())
            Destroy(*object);
        delayedDestroys_[i].object.Reset();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& entry) { return !entry.object; });
}

void Runtime::DestroyThoseWaitingForTheStep() {
    // Swapped out first: an OnDestroyed hook that asks for more is outside the step, and acts at once.
    std::vector<Ref<GameObject>> waiting;
    waiting.swap(destroyAfterStep_);
    for (const Ref<GameObject>& object : waiting)
        if (object)
            Destroy(*object);
}

void Runtime::FreeDestroyed() {
    if (destroyedObjects_.empty() && destroyedComponents_.empty())
        return;
    const auto isDestroyed = [](const Component* component) { return component->gate_.destroyed; };
    std::erase_if(live_, isDestroyed);
    EraseDestroyedHooks(frameHooks_);
    EraseDestroyedHooks(physicsStepHooks_);
    std::erase_if(pendingStart_, isDestroyed);
    // Memory is still valid here: lone components go first, then whole objects, top-most only.
    for (Component* component : destroyedComponents_)
        if (!component->gameObject_->destroyed_)
            component->gameObject_->FreeDestroyedParts();
    destroyedComponents_.clear();
    freeing_.swap(destroyedObjects_);
    for (GameObject* object : freeing_) {
        if (object->parent_ != nullptr && object->parent_->destroyed_)
            continue;
        auto& owner = object->parent_ == nullptr ? object->scene_->roots_ : object->parent_->children_;
        std::erase_if(owner, [object](const auto& candidate) { return candidate.get() == object; });
    }
    freeing_.clear();
}

void Runtime::DestroyObjectsOf(Scene& scene) {
    for (std::size_t i = 0; i < scene.roots_.size(); ++i)
        Destroy(*scene.roots_[i]);
}

std::array<Scene*, 2> Runtime::LoadedScenes() const {
    return {activeScene_.get(), persistentScene_.get()};
}

} // namespace Engine
