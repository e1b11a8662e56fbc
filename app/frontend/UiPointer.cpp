// UiPointer: hit testing from the top of the draw order down, and the three kinds of interaction.
#include "app/frontend/UiPointer.h"

namespace Velmora::App {

// Turns pointer and keyboard events into widget operations, carrying state from one event to the
// next. Press records the topmost selectable hit, MoveTo drags it if it is a slider, and Release
// clicks it if it is a button and still the topmost hit. Typed text goes into a copy taken when
// the edit began, which is set on the field whole at each change and handed to Type when the edit
// ends. The pressed and focused widgets are held by Ref and tested before use, since a call may
// destroy them.
void UiPointer::Press(const SceneContents& contents, Engine::Vector2 position) {
    position_ = position;
    Engine::Selectable* hit = HitTest(contents, position);
    pressed_ = hit;
    auto* field = dynamic_cast<Engine::InputField*>(hit);
    if (focused_ && focused_.Get() != field)
        EndEdit();
    // Focus remains here only if the same field was pressed again; its edit then goes on instead
    // of restarting from the field's text.
    if (field != nullptr && field->acceptsInput() && !focused_)
        Focus(*field);
    if (auto* slider = dynamic_cast<Engine::Slider*>(hit))
        Drag(*slider);
}

void UiPointer::MoveTo(Engine::Vector2 position) {
    position_ = position;
    if (auto* slider = dynamic_cast<Engine::Slider*>(pressed_.Get()))
        Drag(*slider);
}

void UiPointer::Release(const SceneContents& contents, Engine::Vector2 position) {
    position_ = position;
    Engine::Selectable* pressed = pressed_.Get();
    // Let go before Click runs, so whatever the click sets off finds nothing pressed.
    pressed_.Reset();
    auto* button = dynamic_cast<Engine::Button*>(pressed);
    if (button != nullptr && HitTest(contents, position) == button)
        button->Click();
}

void UiPointer::TypeText(const std::string& text) {
    if (!StillEditing())
        return;
    editText_ += text;
    focused_->SetText(editText_);
}

void UiPointer::Backspace() {
    if (!StillEditing() || editText_.empty())
        return;
    // Drop one whole UTF-8 character: its continuation bytes, then its first byte.
    while (!editText_.empty() && (static_cast<unsigned char>(editText_.back()) & 0xC0) == 0x80)
        editText_.pop_back();
    // What is left at the end is the first byte: for C3 A9 the loop drops A9 and this drops C3,
    // while for plain "a" the loop drops nothing.
    if (!editText_.empty())
        editText_.pop_back();
    focused_->SetText(editText_);
}

void UiPointer::EndEdit() {
    // Focus is cleared before Type, so code that Type runs sees no edit in progress; the local Ref
    // keeps the field reachable.
    Engine::Ref<Engine::InputField> field = focused_;
    focused_.Reset();
    if (field)
        field->Type(editText_);
    editText_.clear();
}

Engine::Selectable* UiPointer::HitTest(const SceneContents& contents, Engine::Vector2 position) {
    const auto& widgets = contents.widgets();
    // Widgets that are not selectable are passed over, so a label drawn on a button does not block
    // it.
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        if (!(*widget)->alive() || !Contains(**widget, position))
            continue;
        if (auto* selectable = dynamic_cast<Engine::Selectable*>(*widget))
            return selectable;
    }
    return nullptr;
}

bool UiPointer::Contains(const Engine::Widget& widget, Engine::Vector2 position) {
    const Engine::UiRect rect = widget.canvasRect();
    return position.x >= rect.min.x && position.x <= rect.max.x && position.y >= rect.min.y &&
           position.y <= rect.max.y;
}

void UiPointer::Drag(Engine::Slider& slider) const {
    const Engine::UiRect rect = slider.canvasRect();
    const float along = Engine::Math::InverseLerp(rect.min.x, rect.max.x, position_.x);
    slider.DragTo(Engine::Math::Lerp(slider.minValue(), slider.maxValue(), along));
}

// A field that stopped taking input (made non-interactable, hidden) ends its edit without a word.
bool UiPointer::StillEditing() {
    if (focused_ && !focused_->acceptsInput()) {
        focused_.Reset();
        editText_.clear();
    }
    return static_cast<bool>(focused_);
}

void UiPointer::Focus(Engine::InputField& field) {
    focused_ = &field;
    editText_ = field.text();
}

} // namespace Velmora::App
