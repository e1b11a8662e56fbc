// Button: a click target. A click first makes the calls that content bound to it, in their order, then
// raises onClick for listeners in code. Click() is the one way a click happens, for the pointer of
// the window front end, the headless driver and tests alike, so all three follow the same rules.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

class Button : public Selectable {
public:
    static void Describe(TypeBuilder<Button>& type);

    // Listeners in code, raised after the content bindings on every click that is taken.
    Event<> onClick;

    // A click as the user makes it: ignored unless the button accepts input. A listener may destroy
    // the button or disable it; the click still reaches every binding and listener.
    void Click();

    const std::vector<ClickBinding>& clickBindings() const { return clickBindings_; }
    // Appends a call as content would bind it.
    void AddClickBinding(ClickBinding binding) { clickBindings_.push_back(std::move(binding)); }
    // Drops every call a click makes: the bindings content made and the listeners in code. Safe to
    // call during a click.
    void RemoveAllListeners();

private:
    void CallBinding(std::size_t index);
    bool TargetHasMethod(const GameObject& target, std::string_view method) const;
    // Each broken binding is reported on its first click only, so a button pressed often does not
    // flood the log.
    void WarnOnce(std::size_t index, const std::string& text);

    std::vector<ClickBinding> clickBindings_;
    std::vector<bool> warned_;
};

} // namespace Engine
