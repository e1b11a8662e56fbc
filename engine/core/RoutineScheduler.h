// Keeps the routines that components started and resumes those whose wait is over. A routine ends
// when its component is destroyed or its object deactivated.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes over a routine whose first step has run; a finished one is released at once.
    void Start(Component& owner, Routine routine);
    // Ends every routine of `owner`; safe from inside one of them.
    void StopAll(const Component& owner);
    // Ends every routine whose component sits on `object` or below it.
    void StopAllBelow(const GameObject& object);
    // Resumes every routine that was waiting before this call and whose wait is over.
    void ResumeDue();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        std::shared_ptr<const ObjectLife> life;
        double resumeAt;
        WaitKind kind;
        bool stopped;
    };

    void Schedule(Entry& entry);
    bool IsDue(const Entry& entry) const;
    void ReleaseStopped();

    const Time& time_;
    std::vector<Entry> entries_;
    bool resuming_ = false;
};

} // namespace Engine
