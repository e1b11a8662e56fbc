// Named invocations: a registered method of a component called after a delay of scaled time. Due
// calls run in order of their due time, then of scheduling; a call that schedules another (a
// countdown that re-invokes itself) never runs the new one in the same pass.
#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Time;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(time) {}

    void Schedule(Component& owner, const MethodInfo& method, float delaySeconds);
    // Cancels pending calls of `owner` (only those of `name` unless it is empty).
    void Cancel(const Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;
    void RunDue();

private:
    struct Entry {
        Component* owner;
        std::shared_ptr<const ObjectLife> life;
        const MethodInfo* method;
        double due;
        std::uint64_t sequence;
        bool cancelled;
    };

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace Engine
