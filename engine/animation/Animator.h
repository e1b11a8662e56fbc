// Animator: the component that holds an object's animation parameters and plays the clips of its
// controller, firing the clips' events as named-method calls on the object's components. Game code
// drives it through parameters; tests read them back, with how often each trigger was set.
//
// It advances in its own OnFrame rather than in an engine system: the runtime already gives that hook
// only to enabled animators on active objects, in a fixed order, and copes with objects made or
// destroyed by an event in the middle of it. Its late execution order puts it after ordinary
// components, so parameters they set in their OnFrame take effect in the same frame.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animator : public Component {
public:
    static constexpr int ExecutionOrder = 10000;
    // The fastest playback content may set: with looping clips of at least
    // AnimatorController::MinLoopSeconds, a frame then plays a clip over a few hundred times at most.
    static constexpr float MaxSpeed = 100.0f;
    // The fastest a clip's speed parameter may make it run against the animator's playback speed.
    static constexpr float MaxClipRate = 100.0f;

    static void Describe(TypeBuilder<Animator>& type);

    // FNV-1a of the name: the same in every run and build, so game code computes it once and keeps it.
    static constexpr int Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    const Ref<AnimatorController>& controller() const { return controller_; }
    // Binds another controller (or none) and rebinds.
    void SetController(Ref<AnimatorController> controller);
    // Multiplies the rate at which clip time runs; values below 0 hold clips still.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Kept for the front end, which moves the object by the clip's motion when set.
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

    // A parameter the controller does not declare is made by its first write, with that write's type.
    // Writing a parameter as another type than it has logs a warning once and changes nothing.
    void SetFloat(std::string_view name, float value) { SetFloat(Hash(name), name, value); }
    void SetFloat(int hash, float value) { SetFloat(hash, {}, value); }
    void SetInteger(std::string_view name, int value) { SetInteger(Hash(name), name, value); }
    void SetInteger(int hash, int value) { SetInteger(hash, {}, value); }
    void SetBool(std::string_view name, bool value) { SetBool(Hash(name), name, value); }
    void SetBool(int hash, bool value) { SetBool(hash, {}, value); }
    // A trigger stays set until a clip it starts consumes it, ResetTrigger or Rebind.
    void SetTrigger(std::string_view name) { SetTrigger(Hash(name), name); }
    void SetTrigger(int hash) { SetTrigger(hash, {}); }
    void ResetTrigger(std::string_view name) { ResetTrigger(Hash(name)); }
    void ResetTrigger(int hash);

    // Reading a parameter that does not exist, or as another type, gives 0 or false. GetBool also
    // reads whether a trigger is set.
    float GetFloat(std::string_view name) const { return GetFloat(Hash(name)); }
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(Hash(name)); }
    int GetInteger(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(Hash(name)); }
    bool GetBool(int hash) const;
    // How many times SetTrigger was called for this trigger since the animator was made; Rebind
    // keeps the count, since it is a record of calls rather than state.
    int TriggerCount(std::string_view name) const { return TriggerCount(Hash(name)); }
    int TriggerCount(int hash) const;

    // Every parameter back to its default, triggers unset, and the default clip from its start. Safe
    // to call from a clip event; the events still due in that frame are dropped.
    void Rebind();

    // The clip that plays, or nullptr; and its time in seconds since it was entered (looping clips
    // wrap to 0 at their end).
    const AnimatorController::Clip* currentClip() const;
    float clipTime() const { return clipTime_; }
    // Changes every time a clip is entered, the same one again included, so that whoever follows the
    // clip (a pose sampler) can tell a restart from a clip that plays on.
    std::uint64_t clipGeneration() const { return clipGeneration_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    struct Parameter {
        int hash = 0;
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
        float defaultValue = 0.0f;
        int triggerCount = 0;
        bool typeWarned = false;
    };

    void SetFloat(int hash, std::string_view name, float value);
    void SetInteger(int hash, std::string_view name, int value);
    void SetBool(int hash, std::string_view name, bool value);
    void SetTrigger(int hash, std::string_view name);
    const Parameter* Find(int hash) const;
    Parameter* Find(int hash);
    // The parameter to write as `type`, made when missing; nullptr (after a first warning) when it
    // exists with another type.
    Parameter* Writable(int hash, std::string_view name, AnimatorParameterType type);
    void DeclareControllerParameters();
    static void ResetToDefault(Parameter& parameter);

    // What each clip of the controller needs every frame, looked up once when the animator binds
    // the controller rather than by name in every frame: how long it lasts and how fast it runs,
    // what starts the clip, the parameters that start and hold it and that set its rate (indices
    // into parameters_, -1 while no such parameter exists) and its events in time order.
    struct ClipBinding {
        float duration = 1.0f;
        float speed = 1.0f;
        // The rate of a clip that names no speed parameter, which nothing can change.
        float fixedRate = 1.0f;
        int speedParameter = -1;
        bool ratedByParameter = false;
        bool startsOnTrigger = false;
        bool heldByBool = false;
        int triggerHash = 0;
        int boolHash = 0;
        int speedHash = 0;
        int trigger = -1;
        int boolParameter = -1;
        std::vector<std::size_t> eventOrder;
    };
    bool IsBoundTo(const AnimatorController& controller) const;
    // Binds the controller again after an edit, keeping the clip that plays if it still exists.
    void CatchUp(const AnimatorController& controller);
    void BindClips(const AnimatorController& controller);
    // A parameter made by a first write takes its place in the clips that name it.
    void BindNewParameter(std::size_t index);
    // The index in parameters_ of the parameter `name` of this hash; -1 for none or no name.
    int IndexOf(const std::string& name, int hash) const;
    // The bound parameter's value as GetBool reads it.
    bool BoolAt(int index) const;
    // How fast the clip's time runs against the animator's own.
    float ClipRate(const ClipBinding& binding) const;

    void SelectClip();
    int ConsumeTriggeredClip();
    bool CurrentClipHolds() const;
    int FallbackClip() const;
    void EnterClip(int index);
    // A frame that may cross an event or the clip's end: plays it, then looks for the next event from
    // where the clip then stands.
    void Advance(const AnimatorController::Clip& clip, float clipSeconds);
    // Plays the clip on by `clipSeconds`, firing the events it crosses and looping or finishing at
    // its end.
    void PlayAcross(const AnimatorController::Clip& clip, float clipSeconds);
    // Sets nextEventTime_ for the current clip and clip time.
    void FindNextEvent();
    // Fires the clip's events with times in [from, to), or [from, to] when `includeEnd`, in time
    // order. False when an event changed the clip or stopped the animator.
    bool FireEvents(const AnimatorController::Clip& clip, float from, float to, bool includeEnd);
    void SendEvent(const AnimatorController::ClipEvent& event);
    void WarnMissingMethod(const std::string& method);

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;

    std::vector<Parameter> parameters_;
    int currentClip_ = -1;
    float clipTime_ = 0.0f;
    bool clipFinished_ = false;
    // Bumped whenever the clip changes, so that a frame's events stop when one of them changes it.
    std::uint64_t clipGeneration_ = 0;
    std::vector<std::string> warnedMethods_;
    std::vector<ClipBinding> clipBindings_;
    // No later than the earliest of the current clip's event times at or after clipTime_ (infinity
    // for none): a frame whose span ends by then, and before the clip's end, only moves the time.
    float nextEventTime_ = 0.0f;
    // Whether the clip to play may differ from the one that plays: set by whatever changes what
    // SelectClip reads (a trigger set, a bool changed, a clip ended, a rebind, new bindings) and cleared
    // by a selection that consumed no trigger, so that the frames between select nothing.
    bool selectionMayChange_ = false;
    int defaultClip_ = -1;
    const AnimatorController* boundController_ = nullptr;
    std::uint64_t boundRevision_ = 0;
};

} // namespace Engine
