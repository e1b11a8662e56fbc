// The pointer on widgets: which widget a press reaches, clicks, slider drags and input field edits,
// on a canvas built in code (no window needed).
#include "app/frontend/UiPointer.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;

// Drives a UiPointer against widgets built in code and checks what the widgets report. Each test
// adds widgets under one canvas, subscribes counters or lists to their events, and calls Collect
// before it presses anything, because the pointer finds its targets through the collected
// contents. Presses, moves, releases and typed text then go straight to the pointer, and the
// widgets' events and values show what came of them. A widget's interactable state may change
// after Collect and still counts at the next press or keystroke.
class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() { canvas.AddComponent<Engine::Canvas>(); }

    // A widget of type T on its own object under the canvas, its rectangle from `min` to `max`.
    template <typename T>
    T& Add(const std::string& name, Vector2 min, Vector2 max) {
        // With anchor and pivot both zero, the position is the rectangle's `min` corner, so {100,
        // 100} to {300, 200} becomes position {100, 100} and size {200, 100}.
        T& widget = runtime.CreateObject(name, &canvas).AddComponent<T>();
        widget.SetAnchor(Vector2(0.0f));
        widget.SetPivot(Vector2(0.0f));
        widget.SetPosition(min);
        widget.SetSize(max - min);
        return widget;
    }
    void Collect() { contents.Collect(runtime); }
    void Tap(Vector2 at) {
        pointer.Press(contents, at);
        pointer.Release(contents, at);
    }

    Engine::Runtime runtime;
    // Must stay below `runtime`: members are initialised in declaration order, and this reference
    // is made by a call on it.
    Engine::GameObject& canvas = runtime.CreateObject("Canvas");
    Velmora::App::SceneContents contents;
    Velmora::App::UiPointer pointer;
};

TEST_F(UiPointerTest, AButtonClicksWhenPressedAndReleasedOnIt) {
    Engine::Button& button = Add<Engine::Button>("Button", {100, 100}, {300, 200});
    int clicks = 0;
    button.onClick += Engine::Delegate<>::Callable([&] { ++clicks; });
    Collect();

    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    // Released elsewhere, or pressed elsewhere and released on it: no click.
    pointer.Press(contents, {200, 150});
    pointer.Release(contents, {500, 150});
    pointer.Press(contents, {500, 150});
    pointer.Release(contents, {200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, TheTopmostSelectableTakesThePressEvenWhenItIgnoresIt) {
    Engine::Button& below = Add<Engine::Button>("Below", {0, 0}, {400, 400});
    Engine::Button& above = Add<Engine::Button>("Above", {100, 100}, {300, 300});
    // A label over the buttons does not catch the pointer.
    Add<Engine::Text>("Label", {0, 0}, {400, 400});
    int belowClicks = 0, aboveClicks = 0;
    below.onClick += Engine::Delegate<>::Callable([&] { ++belowClicks; });
    above.onClick += Engine::Delegate<>::Callable([&] { ++aboveClicks; });
    Collect();

    Tap({200, 200});
    Tap({350, 350});
    // Disabled after Collect; the last tap must now reach neither button. If the press fell
    // through to the one below, belowClicks would be 2.
    above.SetInteractable(false);
    Tap({200, 200});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UiPointerTest, ASliderFollowsThePointerFromPressToRelease) {
    Engine::Slider& slider = Add<Engine::Slider>("Slider", {100, 0}, {500, 50});
    slider.SetRange(10.0f, 20.0f);
    std::vector<float> values;
    slider.onValueChanged += Engine::Delegate<float>::Callable([&](float value) { values.push_back(value); });
    Collect();

    // The slider is 400 wide over a range of 10 to 20, so x = 200 is a quarter of the way, 12.5,
    // and x = 400 is three quarters, 17.5, even with y = 300 far below the widget.
    pointer.Press(contents, {200, 25});
    pointer.MoveTo({400, 300});
    // Past its end it stays at its end.
    pointer.MoveTo({900, 25});
    pointer.Release(contents, {900, 25});
    // After the release this move must do nothing; a drag still held would add 10 to the list.
    pointer.MoveTo({100, 25});
    EXPECT_EQ(values, (std::vector<float>{12.5f, 17.5f, 20.0f}));

    slider.SetInteractable(false);
    pointer.Press(contents, {100, 25});
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
}

TEST_F(UiPointerTest, AnInputFieldEditEndsOnEnterOrAPressElsewhere) {
    Engine::InputField& field = Add<Engine::InputField>("Field", {0, 0}, {400, 100});
    // Set without notifying, so `changes` holds only what the pointer's edits cause.
    field.SetTextWithoutNotify("1.5");
    std::vector<std::string> changes, ends;
    field.onValueChanged +=
        Engine::Delegate<const std::string&>::Callable([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit +=
        Engine::Delegate<const std::string&>::Callable([&](const std::string& t) { ends.push_back(t); });
    Collect();

    Tap({50, 50});
    ASSERT_TRUE(pointer.IsFocused(field));
    pointer.Backspace();
    pointer.TypeText("75");
    pointer.EndEdit();
    // One change for each call, not for each character: Backspace leaves "1.", then "75" arrives
    // as a whole.
    EXPECT_EQ(changes, (std::vector<std::string>{"1.", "1.75"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"1.75"}));

    Tap({50, 50});
    pointer.TypeText("0");
    // No EndEdit here: the press outside the field is what ends the edit and reports "1.750".
    Tap({900, 900});
    EXPECT_FALSE(pointer.editing());
    EXPECT_EQ(ends.back(), "1.750");
}

TEST_F(UiPointerTest, AFieldThatStopsTakingInputDropsItsEdit) {
    Engine::InputField& field = Add<Engine::InputField>("Field", {0, 0}, {400, 100});
    Collect();
    Tap({50, 50});
    field.SetInteractable(false);
    pointer.TypeText("x");
    EXPECT_FALSE(pointer.editing());
    EXPECT_EQ(field.text(), "");
}

} // namespace
