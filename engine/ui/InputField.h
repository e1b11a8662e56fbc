// InputField: a line of text that the user edits. onValueChanged follows every change as typing makes
// it; onEndEdit marks the moment the user is done (submit or leaving the field), which is where a
// game reads the text it acts on.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine {

class InputField : public Selectable {
public:
    static void Describe(TypeBuilder<InputField>& type);

    // Listeners get a copy of the text, so one that sets the text does not change what the others see.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text as typing does: raises onValueChanged when it differs.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text) { text_ = std::move(text); }
    // The headless edit: the user types `text` over the content and ends the edit, which raises
    // onValueChanged (when the text differs) and then onEndEdit. Ignored unless the field accepts input.
    void Type(std::string text);

private:
    void Raise(const Event<const std::string&>& event) const;

    std::string text_;
};

} // namespace Engine
