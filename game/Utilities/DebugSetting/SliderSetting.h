// SliderSetting: one tunable value of the debug menu, shown as a labelled slider with a number field
// beside it. The value is kept in the settings store under the slider's name, so a tuned value
// outlives the menu and the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace Engine {
class InputField;
class SettingsStore;
class Slider;
class Text;
} // namespace Engine

namespace Quenwick::Utilities::DebugSetting {

class SliderSetting : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SliderSetting>& type);

    // Takes the value range, the default and `name` (the title and the settings key), then shows the
    // stored value, or `value` when nothing is stored. `maxValue` must differ from `minValue`.
    // Returns this slider, so that a group can make and register a slider in one expression.
    SliderSetting& Initialize(float minValue, float maxValue, std::string name, float value);
    // Moves the slider to show `value`; stores nothing. Returns `value`.
    float SetValue(float value);
    // Stores `overrideValue`, or else the number in the input field. Text that is not a number in
    // the current culture is not stored and logs a warning naming the slider. Returns the value
    // stored under the slider's name after the call.
    float SaveValue(std::optional<float> overrideValue = std::nullopt);
    void ResetValue();
    // The value stored under the slider's name, or its default when nothing is stored.
    float StoredValue() const;

private:
    // Shows the value at slider position `position`: (max - min) x position.
    void OnSliderValueChanged(float position);
    void ShowValue(float value);
    // The input field's text as a number of the current culture; nothing when it is not one.
    std::optional<float> GetValue() const;
    float PositionOf(float value) const;
    Engine::SettingsStore& Store() const;

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::InputField> input;
    Engine::Ref<Engine::Slider> slider;
    float min = 0.0f;
    float max = 1.0f;
    float defaultValue = 0.0f;
    std::string name;
};

} // namespace Quenwick::Utilities::DebugSetting
