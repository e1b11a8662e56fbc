// Slider values: clamped to the range however they are set, onValueChanged only when the value moves,
// a listener that sets the value again, and the headless drag.
#include "engine/ui/Slider.h"

#include "engine/core/Runtime.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Every test starts with a slider from 0 to 10 whose raises are collected in `raised`, in the
// order in which they happen.
class UiSliderTest : public ::testing::Test {
protected:
    UiSliderTest() {
        // The range is set before the listener is added, so nothing this step might raise ends up
        // in `raised`.
        slider.SetRange(0.0f, 10.0f);
        slider.onValueChanged +=
            Engine::Delegate<float>::Callable([this](float value) { raised.push_back(value); });
    }

    Engine::Runtime runtime;
    Engine::Slider& slider = runtime.CreateObject("Volume").AddComponent<Engine::Slider>();
    std::vector<float> raised;
};

TEST_F(UiSliderTest, ValueIsClampedAndChangesAreRaisedOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 4 raises once and its repeat does not. 12 becomes 10 and raises; 30 becomes 10 as well, so
    // nothing moves. -1 becomes 0, NaN leaves the value alone, and 2.5 raises last.
    for (float value : {4.0f, 4.0f, 12.0f, 30.0f, -1.0f, nan, 2.5f})
        slider.SetValue(value);

    EXPECT_THAT(raised, ElementsAre(4.0f, 10.0f, 0.0f, 2.5f));
    EXPECT_EQ(slider.value(), 2.5f);
    // The share of the range: 2.5 of 0 to 10 is 0.25.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
}

TEST_F(UiSliderTest, SetValueWithoutNotifyClampsSilently) {
    slider.SetValueWithoutNotify(15.0f);
    EXPECT_EQ(slider.value(), 10.0f);
    EXPECT_TRUE(raised.empty());
}

TEST_F(UiSliderTest, NarrowingTheRangeMovesTheValueAndRaises) {
    slider.SetValue(8.0f);
    // 8 lies above the new maximum, so the value drops to 5 and raises. Widening the range
    // afterwards does not bring 8 back and raises nothing.
    slider.SetRange(0.0f, 5.0f);
    slider.SetRange(0.0f, 20.0f);
    EXPECT_THAT(raised, ElementsAre(8.0f, 5.0f));
}

TEST_F(UiSliderTest, ListenerThatSnapsTheValueEndsAfterOneMoreRaise) {
    // This listener runs after the recording one. 3.4 is recorded, then rounded to 3, which raises
    // again; rounding 3 gives 3, so the nested call changes nothing and the chain stops.
    slider.onValueChanged +=
        Engine::Delegate<float>::Callable([this](float value) { slider.SetValue(std::round(value)); });
    slider.SetValue(3.4f);
    EXPECT_THAT(raised, ElementsAre(3.4f, 3.0f));
    EXPECT_EQ(slider.value(), 3.0f);
}

TEST_F(UiSliderTest, DragMovesOnlyASliderThatAcceptsInput) {
    slider.DragTo(6.0f);
    // Blocks the drag to 9 only; setting the value from code ignores this flag, so 1 still
    // arrives.
    slider.SetInteractable(false);
    slider.DragTo(9.0f);
    slider.SetValue(1.0f); // code still sets it
    EXPECT_THAT(raised, ElementsAre(6.0f, 1.0f));
}

} // namespace
} // namespace EngineTest
