// Selectable: a widget that a pointer or the headless driver operates (button, slider, input field).
// It takes input only while it is interactable, enabled and on an active object; code can still set
// its state directly at any time.
#pragma once

#include "engine/ui/Widget.h"

namespace Engine {

class Selectable : public Widget {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // True when a click, a drag or typing would reach this widget now.
    bool acceptsInput() const { return interactable_ && isActiveAndEnabled(); }

protected:
    Selectable() = default;

    // Adds the widget fields and "interactable" to the description of a selectable type.
    template <typename T>
    static void DescribeSelectable(TypeBuilder<T>& type) {
        DescribeWidget(type);
        type.Field("interactable", static_cast<bool T::*>(&Selectable::interactable_));
    }

private:
    bool interactable_ = true;
};

} // namespace Engine
