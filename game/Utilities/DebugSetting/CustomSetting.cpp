// CustomSetting: what every group does with its sliders alike.
#include "game/Utilities/DebugSetting/CustomSetting.h"

namespace Quenwick::Utilities::DebugSetting {

void CustomSetting::SaveSettings() {
    for (const Engine::Ref<SliderSetting>& sliderSetting : sliderSettings)
        sliderSetting->SaveValue();
}

void CustomSetting::ResetSettings() {
    for (const Engine::Ref<SliderSetting>& sliderSetting : sliderSettings)
        sliderSetting->ResetValue();
}

void CustomSetting::ApplySettings() {
    SaveSettings();
    UpdateVariable();
}

} // namespace Quenwick::Utilities::DebugSetting
