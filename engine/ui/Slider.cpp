// Slider: its designer fields and the clamping and notification of its value.
#include "engine/ui/Slider.h"

#include <cassert>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
    DescribeSelectable(type);
    type.Name("Slider")
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("value", &Slider::value_)
        .Check(&Slider::CheckDesignerValues);
}

void Slider::SetValue(float value) {
    if (Store(value))
        onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value);
}

void Slider::SetRange(float minValue, float maxValue) {
    assert(minValue <= maxValue);
    minValue_ = minValue;
    maxValue_ = maxValue;
    SetValue(value_);
}

void Slider::DragTo(float value) {
    if (acceptsInput())
        SetValue(value);
}

std::string Slider::CheckDesignerValues() const {
    if (maxValue_ < minValue_)
        return fmt::format("maxValue {} is less than minValue {}", maxValue_, minValue_);
    return {};
}

void Slider::OnCreate() {
    Store(value_);
}

bool Slider::Store(float value) {
    if (std::isnan(value))
        return false;
    // Math::Clamp favours the minimum, so a reversed range from unchecked content cannot crash.
    const float clamped = Math::Clamp(value, minValue_, maxValue_);
    if (clamped == value_)
        return false;
    value_ = clamped;
    return true;
}

} // namespace Engine
