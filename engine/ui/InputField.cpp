// InputField: its designer fields and the events of an edit.
#include "engine/ui/InputField.h"

namespace Engine {

void InputField::Describe(TypeBuilder<InputField>& type) {
    DescribeSelectable(type);
    type.Name("InputField").Field("text", &InputField::text_);
}

void InputField::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Raise(onValueChanged);
}

void InputField::Type(std::string text) {
    if (!acceptsInput())
        return;
    SetText(std::move(text));
    // Raised even when the text did not change. Raise copies `text_` afresh, so if an
    // onValueChanged listener replaced the text, onEndEdit passes on the replacement, not what was
    // typed.
    Raise(onEndEdit);
}

void InputField::Raise(const Event<const std::string&>& event) const {
    const std::string snapshot = text_;
    event.Raise(snapshot);
}

} // namespace Engine
