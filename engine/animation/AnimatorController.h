// AnimatorController: the data asset an animator plays. It declares the animator's parameters with
// their defaults and lists its clips: what starts each one, how long it lasts, whether it loops, and
// the events that call named methods on the animator's object at given clip times.
#pragma once

#include "engine/animation/PoseTrack.h"
#include "engine/core/Asset.h"
#include "engine/core/ComponentType.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
inline constexpr std::array EnumNames<AnimatorParameterType> = {
    EnumEntry{"Float", 0}, EnumEntry{"Int", 1}, EnumEntry{"Bool", 2}, EnumEntry{"Trigger", 3}};

class AnimatorController : public DataAsset {
public:
    // A parameter the controller declares, so that Rebind has a default other than zero for it.
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        // Read as the number for Float and Int, as true when non-zero for Bool; triggers start unset.
        float defaultValue = 0.0f;

        static void Describe(RecordBuilder<Parameter>& record);
    };

    // A call to a named method when the clip's time reaches `time` (seconds). The argument passed is
    // the text when it is not empty, else the float when it is not zero, else the int when it is not
    // zero, else none; a method taking a number reads either number, and reads 0 from none.
    struct ClipEvent {
        float time = 0.0f;
        std::string method;
        int intArgument = 0;
        float floatArgument = 0.0f;
        std::string textArgument;

        MethodArgument Argument() const;
        static void Describe(RecordBuilder<ClipEvent>& record);
    };

    // A clip starts when its trigger is set (consuming it, even if the clip already plays) and then
    // plays to its end; or, with a bool parameter instead, when that bool is true, and plays while it
    // stays true (a clip that does not loop holds its last moment). When nothing else plays, the
    // controller's default clip does.
    //
    // Its time runs at the animator's playback speed times `speed`, and times the float
    // `speedParameter` when one is named (a run that keeps step with the runner's speed). What it does
    // to the body is its pose: drawn by a PoseSampler, which only the front ends run, so nothing of
    // the pose is game state.
    struct Clip {
        std::string name;
        std::string trigger;
        std::string boolParameter;
        float duration = 1.0f;
        bool loop = false;
        std::vector<ClipEvent> events;
        float speed = 1.0f;
        std::string speedParameter;
        std::vector<PoseTrack> pose;
        // Seconds over which the body moves from the pose shown when the clip starts to the clip's.
        float fadeIn = 0.15f;
        // While this bool is true the pose is played mirrored, left for right: one clip for a hit
        // from either side.
        std::string mirrorParameter;
        // When the clip starts, every shape of the body is tinted this colour by its alpha, fading
        // out over `flashSeconds`: a hit that shows.
        glm::vec4 flashColor{0.0f};
        float flashSeconds = 0.0f;

        static void Describe(RecordBuilder<Clip>& record);
    };

    // A looping clip lasts at least this long, so that a frame never has to play it over without end.
    static constexpr float MinLoopSeconds = 0.01f;

    static void Describe(AssetBuilder<AnimatorController>& asset);
    // Names the first looping clip shorter than MinLoopSeconds, or is empty.
    std::string CheckDesignerValues() const;

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Clip>& clips() const { return clips_; }
    // The name of the clip that plays when no other does; empty for none.
    const std::string& defaultClip() const { return defaultClip_; }
    // Index into clips() of the clip with this name, or -1.
    int FindClip(std::string_view name) const;

    // For controllers built in code; an animator already bound to this controller sees added
    // parameters at its next Rebind, and added clips from its next frame.
    void AddParameter(Parameter parameter) {
        parameters_.push_back(std::move(parameter));
        ++revision_;
    }
    void AddClip(Clip clip) {
        clips_.push_back(std::move(clip));
        ++revision_;
    }
    void SetDefaultClip(std::string name) {
        defaultClip_ = std::move(name);
        ++revision_;
    }
    // Changes with every edit made in code, so that an animator can tell that what it looked up in
    // the controller is out of date.
    std::uint64_t revision() const { return revision_; }

private:
    std::vector<Parameter> parameters_;
    std::vector<Clip> clips_;
    std::string defaultClip_;
    std::uint64_t revision_ = 0;
};

} // namespace Engine
