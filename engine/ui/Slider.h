// Slider: a value in a range, moved by dragging its handle. The value never leaves the range, and
// onValueChanged is raised only when the value really changes, so a listener that sets the value
// back to where it is cannot start an endless chain.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine {

class Slider : public Selectable {
public:
    static void Describe(TypeBuilder<Slider>& type);

    // Raised with the new value after it changed; the listener may set the value again.
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    // Where the value lies in the range, 0..1; 0 for an empty range.
    float normalizedValue() const { return Math::InverseLerp(minValue_, maxValue_, value_); }

    // Clamps `value` to the range; NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // `minValue` must not exceed `maxValue`. The value is clamped into the new range, which raises
    // onValueChanged when that moves it.
    void SetRange(float minValue, float maxValue);
    // The headless drag: sets the value as the user would; ignored unless the slider accepts input.
    void DragTo(float value);

    // The load check for designer values: an error text when the range is reversed, else empty.
    std::string CheckDesignerValues() const;

    // Clamps a value that content set outside the range.
    void OnCreate() override;

private:
    // Stores the clamped value; true when it changed.
    bool Store(float value);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace Engine
