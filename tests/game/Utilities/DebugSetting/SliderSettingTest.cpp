// A debug slider on its own: the mapping between bar position and shown value, what saving stores
// for each kind of text in the input field, and reset.
#include "game/Utilities/DebugSetting/SliderSetting.h"

#include "tests/game/Utilities/DebugSetting/DebugSettingFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace DebugSettingTest {
namespace {

using Engine::LogLevel;

// A build whose menu scene holds just the slider "Volume", not yet initialised.
class LoneSlider : public MenuBuild {
public:
    explicit LoneSlider(const char* locale = "C") {
        // Installed before the scene opens, so that the sliders find the culture when they format
        // or parse a number.
        Engine::Culture::Install(runtime, Engine::Culture::FromLocaleName(locale));
        Open(json::array({SliderObject("Volume")}));
    }
    SliderSetting& slider() { return Get<SliderSetting>("Volume"); }
    SliderSetting& Initialize(float minValue, float maxValue, float value) {
        // The key is also the object's name here, so the tests use "Volume" for both the path and
        // the store.
        return slider().Initialize(minValue, maxValue, "Volume", value);
    }
};

struct MappingCase {
    const char* name;
    float minValue;
    float maxValue;
    float value;
    // Put in the store before initialising; nothing means that the key is absent.
    std::optional<float> stored;
    const char* locale;
    float position;
    const char* shown;
};

TEST(SliderSettingTest, InitializeShowsTheStoredValueOrTheDefault) {
    // The position is the value divided by the width of the range, held within the bar's 0..1. For
    // 10..60 the value 20 sits at 20 / 50 = 0.4, not at 0.2 as an offset from the minimum would
    // give. 80 / 50 = 1.6 ends at 1 while the field keeps "80".
    const MappingCase cases[] = {
        {"default", 0.0f, 50.0f, 20.0f, std::nullopt, "C", 0.4f, "20"},
        {"only the width of the range counts", 10.0f, 60.0f, 20.0f, std::nullopt, "C", 0.4f, "20"},
        {"stored wins over default", 0.0f, 50.0f, 20.0f, 35.0f, "C", 0.7f, "35"},
        {"beyond the bar the field still shows the value", 0.0f, 50.0f, 80.0f, std::nullopt, "C", 1.0f, "80"},
        {"culture's decimal separator", 0.0f, 1.0f, 0.25f, std::nullopt, "de_DE", 0.25f, "0,25"},
        // Width times position gives these back only up to rounding: 0.10000001 and 6.8999996.
        {"a default the width does not divide", 0.0f, 3.0f, 0.1f, std::nullopt, "C", 0.1f / 3.0f, "0.1"},
        {"a stored value the width does not divide", 0.0f, 3.0f, 0.1f, 6.9f, "C", 1.0f, "6.9"},
    };
    for (const MappingCase& c : cases) {
        LoneSlider build(c.locale);
        if (c.stored)
            build.store->SetFloat("Volume", *c.stored);

        SliderSetting& initialized = build.Initialize(c.minValue, c.maxValue, c.value);

        // Initialize returns the slider itself, which lets a group initialise it and collect its
        // address in one expression.
        EXPECT_EQ(&initialized, &build.slider()) << c.name;
        EXPECT_EQ(build.Get<Engine::Text>("Volume/Title").text(), "Volume") << c.name;
        EXPECT_FLOAT_EQ(build.Bar("Volume").value(), c.position) << c.name;
        EXPECT_EQ(build.Shown("Volume"), c.shown) << c.name;
        // Initialising must not write the default: the key exists afterwards only if the case
        // stored it.
        EXPECT_EQ(build.store->HasKey("Volume"), c.stored.has_value()) << c.name;
    }
}

// The minimum is not added: half of the width 50 shows 25, although the middle of 10..60 is 35.
TEST(SliderSettingTest, MovingTheBarShowsWidthTimesPosition) {
    LoneSlider build;
    build.Initialize(10.0f, 60.0f, 20.0f);
    build.Bar("Volume").DragTo(0.5f);
    EXPECT_EQ(build.Shown("Volume"), "25");
}

struct SaveCase {
    const char* name;
    const char* locale;
    const char* typed;
    // When given, it is saved in place of the field's text, which is then not parsed.
    std::optional<float> overrideValue;
    // Nothing when the text must not be stored.
    std::optional<float> saved;
};

TEST(SliderSettingTest, SaveValueStoresTheOverrideOrTheNumberInTheField) {
    const SaveCase cases[] = {
        {"override whatever is shown", "C", "abc", 4.0f, 4.0f},
        {"invariant number", "C", "12.5", std::nullopt, 12.5f},
        {"number of the culture", "de_DE", "12,5", std::nullopt, 12.5f},
        {"grouping of the culture", "de_DE", "1.250,5", std::nullopt, 1250.5f},
        {"other culture's decimal point", "de_DE", "1.5", std::nullopt, std::nullopt},
        {"not a number", "C", "abc", std::nullopt, std::nullopt},
        {"empty", "C", "", std::nullopt, std::nullopt},
    };
    for (const SaveCase& c : cases) {
        LoneSlider build(c.locale);
        // An earlier value that differs from the default of 20, so a refused text can be seen to
        // keep 30 rather than fall back to the default.
        build.store->SetFloat("Volume", 30.0f);
        build.Initialize(0.0f, 50.0f, 20.0f);
        build.Get<Engine::InputField>("Volume/Input").Type(c.typed);

        // The result is the value in the store after the call, which is the old one when the text
        // was refused.
        const float returned = build.slider().SaveValue(c.overrideValue);

        const float expected = c.saved.value_or(30.0f);
        EXPECT_EQ(returned, expected) << c.name;
        EXPECT_EQ(build.store->GetFloat("Volume"), expected) << c.name;
        // The warning goes with refusal in both directions: it must name the key when nothing was
        // saved and must be missing otherwise.
        EXPECT_EQ(build.logged->Contains(LogLevel::Warning, "\"Volume\""), !c.saved.has_value()) << c.name;
    }
}

// Reset changes the bar and the field to the default, 20 / 50 = 0.4, but leaves 35 in the store.
TEST(SliderSettingTest, ResetShowsTheDefaultAndStoresNothing) {
    LoneSlider build;
    build.store->SetFloat("Volume", 35.0f);
    build.Initialize(0.0f, 50.0f, 20.0f);

    build.slider().ResetValue();

    EXPECT_FLOAT_EQ(build.Bar("Volume").value(), 0.4f);
    EXPECT_EQ(build.Shown("Volume"), "20");
    EXPECT_EQ(build.store->GetFloat("Volume"), 35.0f);
}

} // namespace
} // namespace DebugSettingTest
