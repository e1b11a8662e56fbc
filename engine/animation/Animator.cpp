// Animator: parameter storage, clip selection from the controller, and clip time with its events.
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

// Picks a clip from the controller and the parameters, moves its time forward and sends its events
// to the game object. Writes that can alter the choice raise selectionMayChange_, and OnFrame then
// selects before it advances the time. Each clip has a binding that caches its rate and the
// indices of its parameters, which saves lookups by name in every frame. Those indices hold
// because parameters_ is appended to, not reordered. EnterClip raises clipGeneration_, which tells
// a running walk over events that its clip was replaced.
std::string_view TypeName(AnimatorParameterType type) {
    for (const EnumEntry& entry : EnumNames<AnimatorParameterType>)
        if (entry.value == static_cast<int>(type))
            return entry.name;
    return "?";
}

// A negative product is cut to 0, so a clip stops rather than playing backwards: speed 1.5 with
// factor -2 gives 0, not -3.
float ClipRateOf(float clipSpeed, float factor) {
    // Game code writes the factor; a huge one must not make a frame wrap a looping clip without end.
    return std::clamp(clipSpeed * factor, 0.0f, Animator::MaxClipRate);
}

} // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Name("Animator")
        .Order(ExecutionOrder)
        .Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed_, Within(0.0, MaxSpeed))
        .Field("applyRootMotion", &Animator::applyRootMotion_);
}

// Setting the same controller again is not a no-op: Rebind resets the parameters and starts the
// default clip from 0.
void Animator::SetController(Ref<AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Withdraws a trigger that no clip has consumed yet. An unknown hash or another type is ignored,
// and triggerCount keeps its value.
void Animator::ResetTrigger(int hash) {
    if (Parameter* parameter = Find(hash);
        parameter != nullptr && parameter->type == AnimatorParameterType::Trigger && parameter->boolValue) {
        parameter->boolValue = false;
        selectionMayChange_ = true;
    }
}

// The getters neither convert nor create: an Int parameter holding 3 reads as 0.0 here.
float Animator::GetFloat(int hash) const {
    const Parameter* parameter = Find(hash);
    return parameter != nullptr && parameter->type == AnimatorParameterType::Float ? parameter->floatValue
                                                                                   : 0.0f;
}

int Animator::GetInteger(int hash) const {
    const Parameter* parameter = Find(hash);
    return parameter != nullptr && parameter->type == AnimatorParameterType::Int ? parameter->intValue : 0;
}

// A trigger reads as true from SetTrigger until a clip consumes it or it is reset.
bool Animator::GetBool(int hash) const {
    const Parameter* parameter = Find(hash);
    return parameter != nullptr &&
           (parameter->type == AnimatorParameterType::Bool ||
            parameter->type == AnimatorParameterType::Trigger) &&
           parameter->boolValue;
}

// Counts the successful SetTrigger calls, including those on a trigger already set; consuming,
// resetting and Rebind do not lower it.
int Animator::TriggerCount(int hash) const {
    const Parameter* parameter = Find(hash);
    return parameter == nullptr ? 0 : parameter->triggerCount;
}

// Parameters are declared before the clips are bound, because binding turns names into indices of
// parameters_. Without a controller the current clip becomes -1 and nothing plays.
void Animator::Rebind() {
    DeclareControllerParameters();
    for (Parameter& parameter : parameters_)
        ResetToDefault(parameter);
    selectionMayChange_ = true;
    const AnimatorController* controller = controller_.Get();
    if (controller != nullptr)
        BindClips(*controller);
    EnterClip(controller == nullptr ? -1 : controller->FindClip(controller->defaultClip()));
}

// Checks the index against the controller's present clips, not the bindings, as the controller may
// have shrunk since it was bound.
const AnimatorController::Clip* Animator::currentClip() const {
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr || currentClip_ < 0 ||
        currentClip_ >= static_cast<int>(controller->clips().size()))
        return nullptr;
    return &controller->clips()[currentClip_];
}

void Animator::OnCreate() {
    Rebind();
}

// Selection comes before time, so a clip entered here already advances by this frame's delta. A
// clip that finishes in this frame is replaced in a later one.
void Animator::OnFrame() {
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr)
        return;
    // Has to precede every use of clipBindings_, whose size and indices match only the revision
    // that was bound.
    if (!IsBoundTo(*controller))
        CatchUp(*controller);
    if (selectionMayChange_)
        SelectClip();
    if (currentClip_ < 0 || clipFinished_)
        return;
    const ClipBinding& binding = clipBindings_[static_cast<std::size_t>(currentClip_)];
    // Runtime's own accessor rather than Component::time(), which is not inlined.
    const float clipSeconds = runtime().time().deltaTime() * std::max(0.0f, speed_) * ClipRate(binding);
    if (clipSeconds <= 0.0f)
        return;
    // The first step of PlayAcross, for the common frame that crosses neither an event nor the end.
    if (const float to = clipTime_ + clipSeconds; to < binding.duration && to <= nextEventTime_) {
        // No event was passed, so nextEventTime_ stays right. An event exactly at `to` is fired by
        // the next step, which starts there.
        clipTime_ = to;
        return;
    }
    Advance(controller->clips()[static_cast<std::size_t>(currentClip_)], clipSeconds);
}

// An existing float does not raise selectionMayChange_: clips are chosen by bools and triggers
// alone, and ClipRate reads the float anew each frame.
void Animator::SetFloat(int hash, std::string_view name, float value) {
    if (Parameter* parameter = Writable(hash, name, AnimatorParameterType::Float))
        parameter->floatValue = value;
}

void Animator::SetInteger(int hash, std::string_view name, int value) {
    if (Parameter* parameter = Writable(hash, name, AnimatorParameterType::Int))
        parameter->intValue = value;
}

// Writing the value it already has leaves the selection alone, so game code can call this every
// frame without forcing a new look.
void Animator::SetBool(int hash, std::string_view name, bool value) {
    if (Parameter* parameter = Writable(hash, name, AnimatorParameterType::Bool);
        parameter != nullptr && parameter->boolValue != value) {
        parameter->boolValue = value;
        selectionMayChange_ = true;
    }
}

// Triggers are not queued: two calls before the next frame raise the count by 2 but start a clip
// once.
void Animator::SetTrigger(int hash, std::string_view name) {
    if (Parameter* parameter = Writable(hash, name, AnimatorParameterType::Trigger)) {
        parameter->boolValue = true;
        ++parameter->triggerCount;
        selectionMayChange_ = true;
    }
}

// The pointer leads into parameters_ and is invalid once a parameter is added.
const Animator::Parameter* Animator::Find(int hash) const {
    for (const Parameter& parameter : parameters_)
        if (parameter.hash == hash)
            return &parameter;
    return nullptr;
}

Animator::Parameter* Animator::Find(int hash) {
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(hash));
}

// The first write creates an undeclared parameter and fixes its type. A later write of another
// type changes nothing, returns null and is logged once per parameter.
Animator::Parameter* Animator::Writable(int hash, std::string_view name, AnimatorParameterType type) {
    Parameter* parameter = Find(hash);
    if (parameter == nullptr) {
        parameters_.push_back({.hash = hash, .name = std::string(name), .type = type});
        // Clips may have named this parameter before it existed; their indices are still -1 and
        // get filled in here.
        BindNewParameter(parameters_.size() - 1);
        return &parameters_.back();
    }
    // A parameter created without a name takes it from the first write that brings one, which
    // makes the warning below readable.
    if (parameter->name.empty())
        parameter->name = name;
    if (parameter->type == type)
        return parameter;
    if (!parameter->typeWarned) {
        parameter->typeWarned = true;
        log().Warning("Animator on object \"{}\": parameter \"{}\" is a {}, not a {}", gameObject().path(),
                      parameter->name.empty() ? std::to_string(hash) : parameter->name,
                      TypeName(parameter->type), TypeName(type));
    }
    return nullptr;
}

// A parameter that game code wrote earlier is reused, so its index and trigger count survive; only
// its default is updated.
void Animator::DeclareControllerParameters() {
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr)
        return;
    for (const AnimatorController::Parameter& declared : controller->parameters()) {
        const int hash = Hash(declared.name);
        Parameter* parameter = Find(hash);
        if (parameter == nullptr) {
            parameters_.push_back({.hash = hash, .name = declared.name, .type = declared.type});
            parameter = &parameters_.back();
        }
        parameter->defaultValue = declared.defaultValue;
    }
}

// The one float default serves every type: 2.7 gives the float 2.7, the integer 2 and the bool
// true. A trigger starts unset whatever its default.
void Animator::ResetToDefault(Parameter& parameter) {
    parameter.floatValue = parameter.defaultValue;
    parameter.intValue = static_cast<int>(parameter.defaultValue);
    parameter.boolValue = parameter.type != AnimatorParameterType::Trigger && parameter.defaultValue != 0.0f;
}

// Both address and revision must match, so the same controller with a new revision is bound again.
bool Animator::IsBoundTo(const AnimatorController& controller) const {
    return boundController_ == &controller && boundRevision_ == controller.revision();
}

// Unlike Rebind, this keeps the parameter values and the clip time, so playback goes on. The next
// event is searched again because event times may differ now.
void Animator::CatchUp(const AnimatorController& controller) {
    BindClips(controller);
    // A controller edited since it was bound may no longer have the clip.
    if (currentClip() == nullptr)
        currentClip_ = -1;
    FindNextEvent();
}

void Animator::BindClips(const AnimatorController& controller) {
    selectionMayChange_ = true;
    boundController_ = &controller;
    boundRevision_ = controller.revision();
    const auto& clips = controller.clips();
    defaultClip_ = controller.FindClip(controller.defaultClip());
    clipBindings_.resize(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AnimatorController::Clip& clip = clips[i];
        ClipBinding& binding = clipBindings_[i];
        binding.duration = clip.duration;
        binding.speed = clip.speed;
        binding.ratedByParameter = !clip.speedParameter.empty();
        binding.fixedRate = ClipRateOf(clip.speed, 1.0f);
        binding.startsOnTrigger = !clip.trigger.empty();
        // A clip that names both a trigger and a bool counts as a trigger clip; its bool does not
        // hold it.
        binding.heldByBool = clip.trigger.empty() && !clip.boolParameter.empty();
        binding.triggerHash = Hash(clip.trigger);
        binding.boolHash = Hash(clip.boolParameter);
        binding.speedHash = Hash(clip.speedParameter);
        // An index is -1 while no such parameter exists; BindNewParameter fills it in later.
        binding.trigger = IndexOf(clip.trigger, binding.triggerHash);
        binding.boolParameter = IndexOf(clip.boolParameter, binding.boolHash);
        binding.speedParameter = IndexOf(clip.speedParameter, binding.speedHash);
        // Events of equal time keep their order in the clip.
        binding.eventOrder.resize(clip.events.size());
        for (std::size_t e = 0; e < clip.events.size(); ++e)
            binding.eventOrder[e] = e;
        // Sorts indices and leaves the controller's events untouched: times 0.5, 0.2, 0.5 give the
        // order 1, 0, 2.
        std::stable_sort(
            binding.eventOrder.begin(), binding.eventOrder.end(),
            [&clip](std::size_t a, std::size_t b) { return clip.events[a].time < clip.events[b].time; });
    }
}

// If the bindings are out of date there is nothing to patch, since CatchUp looks up every name
// again. When they are current, clipBindings_ and the clips have equal length, so one index serves
// both.
void Animator::BindNewParameter(std::size_t index) {
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr || !IsBoundTo(*controller))
        return;
    selectionMayChange_ = true;
    const auto& clips = controller->clips();
    const int hash = parameters_[index].hash;
    for (std::size_t i = 0; i < clipBindings_.size(); ++i) {
        ClipBinding& binding = clipBindings_[i];
        if (binding.trigger < 0 && !clips[i].trigger.empty() && binding.triggerHash == hash)
            binding.trigger = static_cast<int>(index);
        if (binding.boolParameter < 0 && !clips[i].boolParameter.empty() && binding.boolHash == hash)
            binding.boolParameter = static_cast<int>(index);
        if (binding.speedParameter < 0 && !clips[i].speedParameter.empty() && binding.speedHash == hash)
            binding.speedParameter = static_cast<int>(index);
    }
}

// An empty name means the clip uses no such parameter and gives -1 without a lookup.
int Animator::IndexOf(const std::string& name, int hash) const {
    const Parameter* parameter = name.empty() ? nullptr : Find(hash);
    return parameter == nullptr ? -1 : static_cast<int>(parameter - parameters_.data());
}

bool Animator::BoolAt(int index) const {
    if (index < 0)
        return false;
    const Parameter& parameter = parameters_[static_cast<std::size_t>(index)];
    return (parameter.type == AnimatorParameterType::Bool ||
            parameter.type == AnimatorParameterType::Trigger) &&
           parameter.boolValue;
}

// A clip that names a speed parameter stands still until that parameter is written or declared
// with a positive value. Clip speed 2 and parameter 0.75 give 1.5 before the limit is applied.
float Animator::ClipRate(const ClipBinding& binding) const {
    if (!binding.ratedByParameter)
        return binding.fixedRate;
    // Read as GetFloat reads it: a parameter that is missing or not a float gives 0.
    const int index = binding.speedParameter;
    const Parameter* parameter = index < 0 ? nullptr : &parameters_[static_cast<std::size_t>(index)];
    return ClipRateOf(binding.speed, parameter != nullptr && parameter->type == AnimatorParameterType::Float
                                         ? parameter->floatValue
                                         : 0.0f);
}

// A set trigger interrupts any clip, even its own, which then restarts from 0. Otherwise the
// current clip stays if it holds, and only then do the bool clips and the default get their turn.
void Animator::SelectClip() {
    // A consumed trigger may leave another set, and a bool clip may read it: the next frame looks
    // again.
    if (const int triggered = ConsumeTriggeredClip(); triggered >= 0) {
        EnterClip(triggered);
        return;
    }
    // With nothing changed since, a second look would choose what this one does.
    selectionMayChange_ = false;
    if (CurrentClipHolds())
        return;
    // A clip that is chosen again is not entered again, so a looping default clip runs on instead
    // of jumping to its start.
    if (const int next = FallbackClip(); next != currentClip_)
        EnterClip(next);
}

// The first clip in controller order wins, and one trigger is used up per call. With triggers set
// for clips 0 and 2, this frame enters 0 and the next frame enters 2. A trigger that no clip names
// stays set.
int Animator::ConsumeTriggeredClip() {
    for (std::size_t i = 0; i < clipBindings_.size(); ++i) {
        const int index = clipBindings_[i].trigger;
        if (index < 0)
            continue;
        Parameter& trigger = parameters_[static_cast<std::size_t>(index)];
        if (trigger.type == AnimatorParameterType::Trigger && trigger.boolValue) {
            trigger.boolValue = false;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A trigger clip holds until it finishes. A looping one of positive duration does not finish, so
// it plays until another trigger or a rebind replaces it.
bool Animator::CurrentClipHolds() const {
    if (currentClip_ < 0)
        return false;
    const ClipBinding& binding = clipBindings_[static_cast<std::size_t>(currentClip_)];
    if (binding.startsOnTrigger)
        return !clipFinished_;
    if (binding.heldByBool)
        return BoolAt(binding.boolParameter);
    // The default clip gives way to any bool clip whose bool is true.
    return false;
}

// When several bools are true, the clip that comes first in the controller wins.
int Animator::FallbackClip() const {
    for (std::size_t i = 0; i < clipBindings_.size(); ++i)
        if (clipBindings_[i].heldByBool && BoolAt(clipBindings_[i].boolParameter))
            return static_cast<int>(i);
    return defaultClip_;
}

// The generation rises even when the same clip is entered again, so FireEvents notices a restart
// that the index alone would hide. clipTime_ must be 0 before the search for the next event.
void Animator::EnterClip(int index) {
    currentClip_ = index;
    clipTime_ = 0.0f;
    clipFinished_ = false;
    ++clipGeneration_;
    FindNextEvent();
}

void Animator::Advance(const AnimatorController::Clip& clip, float clipSeconds) {
    PlayAcross(clip, clipSeconds);
    // Needed however PlayAcross ended, because clipTime_ has moved and OnFrame's short path relies
    // on nextEventTime_.
    FindNextEvent();
}

void Animator::PlayAcross(const AnimatorController::Clip& clip, float clipSeconds) {
    float remaining = clipSeconds;
    while (true) {
        const float from = clipTime_;
        const float to = from + remaining;
        if (to < clip.duration) {
            // Set before the events are sent, so that a receiver who starts another clip does not
            // have its time overwritten.
            clipTime_ = to;
            FireEvents(clip, from, to, false);
            return;
        }
        clipTime_ = clip.duration;
        // The end is included here because no later span of this lap would reach it. After false,
        // `clip` is not touched again, as the receiver may have changed the controller.
        if (!FireEvents(clip, from, clip.duration, true))
            return;
        // A looping clip without duration would never use up `remaining`, so it finishes like one
        // that does not loop.
        if (!clip.loop || clip.duration <= 0.0f) {
            clipFinished_ = true;
            selectionMayChange_ = true;
            return;
        }
        remaining = to - clip.duration;
        clipTime_ = 0.0f;
    }
}

// An event exactly at clipTime_ counts as next, so one at time 0 is fired by the first step.
// Infinity means that only the clip's end is ahead.
void Animator::FindNextEvent() {
    nextEventTime_ = std::numeric_limits<float>::infinity();
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr || currentClip_ < 0)
        return;
    // Over every event rather than along eventOrder, so that no odd sorting of the times can hide one.
    for (const AnimatorController::ClipEvent& event : controller->clips()[currentClip_].events)
        if (event.time >= clipTime_ && event.time < nextEventTime_)
            nextEventTime_ = event.time;
}

// Sends the events from `from` up to but not including `to`, unless includeEnd is set: a step from
// 0.25 to 0.5 leaves an event at 0.5 to the step after it. False means that playback must not go
// on.
bool Animator::FireEvents(const AnimatorController::Clip& clip, float from, float to, bool includeEnd) {
    // Read by index: an event that rebinds the animator replaces the bindings, and the generation
    // check stops the walk before it reads them again.
    const std::size_t clipIndex = static_cast<std::size_t>(currentClip_);
    const std::uint64_t generation = clipGeneration_;
    for (std::size_t k = 0; k < clip.events.size(); ++k) {
        const AnimatorController::ClipEvent& event = clip.events[clipBindings_[clipIndex].eventOrder[k]];
        // In time order: once one lies past the span, so do the rest.
        if (event.time > to)
            break;
        if (event.time < from || !(event.time < to || (includeEnd && event.time <= to)))
            continue;
        SendEvent(event);
        // The receiver may have entered a clip, disabled the animator or removed the controller.
        // PlayAcross then stops too, without wrapping the clip or marking it finished.
        if (clipGeneration_ != generation || !isActiveAndEnabled() || !controller_)
            return false;
    }
    return true;
}

void Animator::SendEvent(const AnimatorController::ClipEvent& event) {
    if (!gameObject().SendMessage(event.method, event.Argument(), false))
        WarnMissingMethod(event.method);
}

// Remembers each method name per animator, so a looping clip does not log the same warning on
// every lap.
void Animator::WarnMissingMethod(const std::string& method) {
    if (std::find(warnedMethods_.begin(), warnedMethods_.end(), method) != warnedMethods_.end())
        return;
    warnedMethods_.push_back(method);
    log().Warning("No method \"{}\" on object \"{}\" for an animation event", method, gameObject().path());
}

} // namespace Engine
