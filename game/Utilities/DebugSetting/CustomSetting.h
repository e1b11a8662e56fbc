// CustomSetting: the base of a group of debug sliders that tune one part of the game. A group makes
// its sliders, and knows where in the game their stored values go; the menu only saves and applies
// groups through this interface.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Utilities/DebugSetting/SliderSetting.h"

#include <vector>

namespace Quenwick::Utilities::DebugSetting {

class CustomSetting : public Engine::Component {
public:
    // Makes or fills the group's sliders through SliderSetting::Initialize and adds them to
    // sliderSettings. The menu calls it once, before its first frame.
    virtual void InitializeVariables() = 0;
    // Stores every slider's value, in list order.
    virtual void SaveSettings();
    // Pushes the stored values into the objects of the game that use them.
    virtual void UpdateVariable() = 0;
    // Shows every slider's default, in list order; stores nothing.
    virtual void ResetSettings();
    // Saves, then updates.
    virtual void ApplySettings();

protected:
    CustomSetting() = default;

    // In the order in which they are saved and reset.
    std::vector<Engine::Ref<SliderSetting>> sliderSettings;
};

} // namespace Quenwick::Utilities::DebugSetting
