// Button: its designer fields and the delivery of a click.
#include "engine/ui/Button.h"

#include "engine/core/Log.h"

namespace Engine {

void Button::Describe(TypeBuilder<Button>& type) {
    DescribeSelectable(type);
    type.Name("Button").Field("onClick", &Button::clickBindings_);
}

void Button::Click() {
    if (!acceptsInput())
        return;
    // A binding may add bindings to this button; those take effect from the next click. One may
    // also remove them all.
    const std::size_t count = clickBindings_.size();
    for (std::size_t index = 0; index < count && index < clickBindings_.size(); ++index)
        CallBinding(index);
    onClick.Raise();
}

void Button::RemoveAllListeners() {
    clickBindings_.clear();
    warned_.clear();
    onClick = Event<>();
}

void Button::CallBinding(std::size_t index) {
    // A copy, because the call may add bindings and move the list.
    const ClickBinding binding = clickBindings_[index];
    GameObject* target = binding.target.Get();
    if (target == nullptr) {
        WarnOnce(index, fmt::format("Button \"{}\": the target of click method \"{}\" no longer exists",
                                    gameObject().path(), binding.method));
        return;
    }
    if (!TargetHasMethod(*target, binding.method)) {
        WarnOnce(index, fmt::format("No method \"{}\" on object \"{}\"", binding.method, target->path()));
        return;
    }
    target->SendMessage(binding.method, binding.Argument());
}

bool Button::TargetHasMethod(const GameObject& target, std::string_view method) const {
    for (const auto& component : target.components())
        if (component->alive() && component->type().FindMethod(method) != nullptr)
            return true;
    return false;
}

void Button::WarnOnce(std::size_t index, const std::string& text) {
    if (warned_.size() <= index)
        warned_.resize(index + 1, false);
    if (warned_[index])
        return;
    warned_[index] = true;
    log().Warning(text);
}

} // namespace Engine
