// AnimatorController: the field descriptions content fills, and clip lookup.
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

namespace Engine {

void AnimatorController::Parameter::Describe(RecordBuilder<Parameter>& record) {
    record.Field("name", &Parameter::name)
        .Field("type", &Parameter::type)
        .Field("default", &Parameter::defaultValue);
}

// Zero and empty count as unset here, so the order of the tests decides what is sent. With
// floatArgument 0.5 and intArgument 3 the method gets 0.5 and the 3 is dropped; with 0 in both and
// no text it gets no argument.
MethodArgument AnimatorController::ClipEvent::Argument() const {
    if (!textArgument.empty())
        return textArgument;
    if (floatArgument != 0.0f)
        return floatArgument;
    if (intArgument != 0)
        return intArgument;
    return {};
}

void AnimatorController::ClipEvent::Describe(RecordBuilder<ClipEvent>& record) {
    record.Field("time", &ClipEvent::time)
        .Field("method", &ClipEvent::method)
        .Field("intArgument", &ClipEvent::intArgument)
        .Field("floatArgument", &ClipEvent::floatArgument)
        .Field("textArgument", &ClipEvent::textArgument);
}

// NonNegative lets a duration of 0 through, which suits a clip that does not loop; the stricter
// floor for looping clips is left to CheckDesignerValues.
void AnimatorController::Clip::Describe(RecordBuilder<Clip>& record) {
    record.Field("name", &Clip::name)
        .Field("trigger", &Clip::trigger)
        .Field("boolParameter", &Clip::boolParameter)
        .Field("duration", &Clip::duration, NonNegative)
        .Field("loop", &Clip::loop)
        .Field("events", &Clip::events)
        .Field("speed", &Clip::speed)
        .Field("speedParameter", &Clip::speedParameter)
        .Field("pose", &Clip::pose)
        .Field("fadeIn", &Clip::fadeIn)
        .Field("mirrorParameter", &Clip::mirrorParameter)
        .Field("flashColor", &Clip::flashColor)
        .Field("flashSeconds", &Clip::flashSeconds);
}

void AnimatorController::Describe(AssetBuilder<AnimatorController>& asset) {
    asset.Name("AnimatorController")
        .Field("parameters", &AnimatorController::parameters_)
        .Field("clips", &AnimatorController::clips_)
        .Field("defaultClip", &AnimatorController::defaultClip_)
        .Check(&AnimatorController::CheckDesignerValues);
}

// Stops at the first offending clip and returns the message; an empty string means nothing to
// report. A looping clip of 0.005 s is reported, while one of exactly 0.01 s passes, as does a
// clip of 0 s that does not loop.
std::string AnimatorController::CheckDesignerValues() const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].loop && clips_[i].duration < MinLoopSeconds)
            return fmt::format("clips[{}] ({}) loops and lasts {} s; a looping clip lasts at least {} s", i,
                               clips_[i].name, clips_[i].duration, MinLoopSeconds);
    return {};
}

// Compares exactly, in list order, so of two clips sharing a name the earlier one is found.
int AnimatorController::FindClip(std::string_view name) const {
    // An empty name stands for no clip. Without this test it would match a clip whose name was
    // left empty.
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace Engine
