// UiPointer: the pointer on the widgets. A button clicks when the pointer goes down and comes up on
// it; a slider follows the pointer from the moment it goes down on it until it comes up; an input
// field pressed takes the keyboard until Enter, Escape or a press elsewhere ends the edit. Every
// action goes through the widget's own operations (Click, DragTo, SetText, Type), so a widget that
// does not accept input ignores it as the game's rules say.
#pragma once

#include "app/frontend/SceneContents.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

#include <string>

namespace Velmora::App {

class UiPointer {
public:
    // Pointer positions are canvas pixels from the bottom-left corner. `widgets` is the draw order
    // of SceneContents, the last on top; the calls may destroy widgets, so none is kept past them.
    void Press(const SceneContents& contents, Engine::Vector2 position);
    void MoveTo(Engine::Vector2 position);
    void Release(const SceneContents& contents, Engine::Vector2 position);
    // UTF-8 text typed into the focused field.
    void TypeText(const std::string& text);
    void Backspace();
    // Ends the edit of the focused field, as Enter does.
    void EndEdit();

    // What the pointer is over and on, for drawing hover and pressed looks.
    Engine::Vector2 position() const { return position_; }
    bool IsPressed(const Engine::Selectable& widget) const { return pressed_ == &widget; }
    bool IsFocused(const Engine::InputField& field) const { return focused_ == &field; }
    bool editing() const { return static_cast<bool>(focused_); }
    const std::string& editText() const { return editText_; }

private:
    // The topmost selectable under `position`, or null. One that does not take input now still
    // covers those below it, so a greyed-out button never lets a click through.
    static Engine::Selectable* HitTest(const SceneContents& contents, Engine::Vector2 position);
    static bool Contains(const Engine::Widget& widget, Engine::Vector2 position);
    void Drag(Engine::Slider& slider) const;
    void Focus(Engine::InputField& field);
    bool StillEditing();

    Engine::Vector2 position_{0.0f};
    Engine::Ref<Engine::Selectable> pressed_;
    Engine::Ref<Engine::InputField> focused_;
    std::string editText_;
};

} // namespace Velmora::App
