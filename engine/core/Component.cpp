/*
 * Forwards a component's requests to its runtime, which holds the input, log, random, routine and
 * invocation services. Calls by name are first resolved against the component's type, so these
 * members need the runtime and type to be set; SetEnabled alone copes without a runtime.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace Engine {

Input& Component::input() const {
    return runtime().input();
}

Log& Component::log() const {
    return runtime().log();
}

Random& Component::random() const {
    return runtime().random();
}

void Component::SetEnabled(bool enabled) {
    // Only a change from disabled to enabled raises the runtime's flag; without a runtime just the
    // gate is updated.
    if (enabled && !gate_.enabled && runtime_ != nullptr)
        runtime_->startsMayBeDue_ = true;
    gate_.enabled = enabled;
}

void Component::StartRoutine(Routine routine) {
    runtime().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    runtime().routines().StopAll(*this);
}

void Component::Invoke(std::string_view name, float delaySeconds) {
    // Resolved now rather than when the delay ends, so an unknown name warns at the call and
    // schedules nothing.
    const MethodInfo* method = type_->FindMethod(name);
    if (method == nullptr) {
        log().Warning("No method \"{}\" on object \"{}\"", name, gameObject_->path());
        return;
    }
    runtime().invocations().Schedule(*this, *method, delaySeconds);
}

void Component::CancelInvoke(std::string_view name) {
    runtime().invocations().Cancel(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    return runtime().invocations().IsPending(*this, name);
}

bool Component::CallMethod(std::string_view name, const MethodArgument& argument) {
    const MethodInfo* method = type_->FindMethod(name);
    if (method == nullptr) {
        log().Warning("No method \"{}\" on object \"{}\"", name, gameObject_->path());
        return false;
    }
    // With the default, empty argument, a method taking a number receives 0 and one taking text
    // receives an empty string.
    method->call(*this, argument);
    return true;
}

} // namespace Engine
