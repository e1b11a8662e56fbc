// SliderSetting: the mapping between the slider's position and the value it shows, and the value's
// round trip through the input field's text and the settings store.
#include "game/Utilities/DebugSetting/SliderSetting.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Culture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cassert>
#include <fmt/format.h>

namespace Quenwick::Utilities::DebugSetting {
namespace {

// The shortest text that reads back as the same float ("20", "0.25", "1e+10"), with the culture's
// decimal separator, which is what a general number format writes.
std::string GeneralText(float value, const Engine::Culture& culture) {
    std::string text = fmt::format("{}", value);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = culture.decimalSeparator();
    return text;
}

} // namespace

void SliderSetting::Describe(Engine::TypeBuilder<SliderSetting>& type) {
    type.Name("SliderSetting")
        .Field("titleText", &SliderSetting::titleText, Engine::Required)
        .Field("input", &SliderSetting::input, Engine::Required)
        .Field("slider", &SliderSetting::slider, Engine::Required);
}

SliderSetting& SliderSetting::Initialize(float minValue, float maxValue, std::string name, float value) {
    assert(maxValue != minValue && "a slider needs a range to map its position to");
    this->name = std::move(name);
    min = minValue;
    max = maxValue;
    defaultValue = value;
    titleText->SetText(this->name);
    slider->onValueChanged.Subscribe(
        Engine::Delegate<float>::Bind<&SliderSetting::OnSliderValueChanged>(this));
    SetValue(StoredValue());
    return *this;
}

float SliderSetting::SetValue(float value) {
    slider->SetValue(PositionOf(value));
    // The value itself, not the position times the range's width, which is the value only up to
    // rounding ("0.10000001" for 0.1) and would be stored so by an apply; nor is a value outside
    // the slider's own range clamped.
    ShowValue(value);
    return value;
}

float SliderSetting::SaveValue(std::optional<float> overrideValue) {
    const std::optional<float> value = overrideValue ? overrideValue : GetValue();
    if (!value) {
        log().Warning("Slider \"{}\": \"{}\" is not a number; its value is not saved", name, input->text());
        return StoredValue();
    }
    Store().SetFloat(name, *value);
    return *value;
}

void SliderSetting::ResetValue() {
    SetValue(defaultValue);
}

float SliderSetting::StoredValue() const {
    return Store().GetFloat(name, defaultValue);
}

void SliderSetting::OnSliderValueChanged(float position) {
    ShowValue((max - min) * position);
}

void SliderSetting::ShowValue(float value) {
    input->SetText(GeneralText(value, Engine::Culture::Of(runtime())));
}

std::optional<float> SliderSetting::GetValue() const {
    float value = 0.0f;
    if (!Engine::Culture::Of(runtime()).TryParseFloat(input->text(), value))
        return std::nullopt;
    return value;
}

// Only the width of the range enters, so a value set on the slider shows as itself for any minimum.
float SliderSetting::PositionOf(float value) const {
    return value / (max - min);
}

Engine::SettingsStore& SliderSetting::Store() const {
    return runtime().GetService<Engine::SettingsStore>();
}

} // namespace Quenwick::Utilities::DebugSetting
