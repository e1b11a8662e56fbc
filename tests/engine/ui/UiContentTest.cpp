// Widgets as content declares them: the field names of every widget type, click bindings as nested
// records, and the values that loading clamps (fill amount, slider value) or rejects (a reversed
// slider range).
#include "JsonFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// A component for click bindings to call; it keeps the arguments it was given, in call order.
class Recipient : public Engine::Component {
public:
    // The binding finds the method by the string registered here, so it must match the "method"
    // value in the content.
    static void Describe(Engine::TypeBuilder<Recipient>& type) {
        type.Name("Recipient").Method("Pick", &Recipient::Pick);
    }
    void Pick(int choice) { picks.push_back(choice); }
    std::vector<int> picks;
};

// Shared by the widget tests and the fill amount cases: a runtime that knows the widget types and
// `Recipient`, and `Load`, which builds a component from its content name and JSON fields.
class UiContentTest : public ::testing::Test {
protected:
    UiContentTest() {
        Engine::RegisterUiTypes(runtime.types());
        runtime.types().Register<Recipient>();
    }

    // Adds a component by its content name, fills it and creates it as a scene load does.
    template <typename T>
    T& Load(const char* typeName, const json& fields, const ObjectTable& objects = {}) {
        const Engine::ComponentType* type = runtime.types().Find(typeName);
        EXPECT_NE(type, nullptr) << typeName;
        // The fields are filled between opening and committing the batch, so the commit meets a
        // component that already holds its loaded values.
        runtime.BeginBatch();
        Engine::Component& component = type->factory()(runtime.CreateObject(typeName));
        FillFields(component, fields, objects);
        runtime.CommitBatch();
        // Casting to a reference throws if the name was registered for another type, so a wrong
        // pairing of name and `T` cannot pass unnoticed.
        return dynamic_cast<T&>(component);
    }

    Engine::Runtime runtime;
};

TEST_F(UiContentTest, ButtonBindingsFromContentCallNamedMethods) {
    Engine::GameObject& menu = runtime.CreateObject("Menu");
    Recipient& recipient = menu.AddComponent<Recipient>();
    // "onClick" is a list of two records, read through `ReadList` and `ReadRecord`. The "target"
    // name is looked up in the object table passed last, and "argument" says which of the value
    // keys the call uses.
    auto& button = Load<Engine::Button>(
        "Button",
        json{{"anchor", {0.5, 0.0}},
             {"position", {0, 200}},
             {"size", {600, 160}},
             {"color", {1, 0.8, 0, 1}},
             {"interactable", true},
             {"onClick",
              {{{"target", "Menu"}, {"method", "Pick"}, {"argument", "Int"}, {"int", 2}},
               {{"target", "Menu"}, {"method", "Pick"}, {"argument", "Float"}, {"float", 4.0}}}}},
        {{"Menu", &menu}});

    button.Click();

    // One click runs both bindings in list order. The second passes the float 4.0 to a method that
    // takes an int, and it arrives as 4.
    EXPECT_THAT(recipient.picks, ElementsAre(2, 4));
    // The centre is at (540, 200): x is half of a width of 1080, y is 200 above the bottom edge.
    // Half of 600 x 160 on each side gives 240 to 840 and 120 to 280.
    EXPECT_EQ(button.canvasRect(), (Engine::UiRect{{240, 120}, {840, 280}}));
}

TEST_F(UiContentTest, LabelFieldsLoad) {
    auto& label = Load<Engine::RichText>(
        "RichText", json{{"text", "<b>Level</b> 3"}, {"fontSize", 64}, {"alignment", "Center"}});
    EXPECT_EQ(label.plainText(), "Level 3");
    EXPECT_EQ(label.fontSize(), 64.0f);
    EXPECT_EQ(label.alignment(), Engine::TextAlignment::Center);
    auto& field = Load<Engine::InputField>("InputField", json{{"text", "1,5"}, {"interactable", false}});
    EXPECT_FALSE(field.acceptsInput());
}

// One amount loaded from content and one set by code afterwards, each with the amount the image
// must then report.
struct FillCase {
    float loaded;
    float set;
    float loadedExpected;
    float setExpected;
};

// `UiContentTest` already brings the gtest base class, so the parameter comes from the interface
// alone; `TestWithParam` would add a second base.
class UiImageFillTest : public UiContentTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiImageFillTest, FillAmountStaysInZeroToOne) {
    auto& image = Load<Engine::Image>(
        "Image",
        json{{"sprite", "ProgressBar"}, {"fillMethod", "Radial"}, {"fillAmount", GetParam().loaded}});
    EXPECT_EQ(image.fillAmount(), GetParam().loadedExpected);
    image.SetFillAmount(GetParam().set);
    EXPECT_EQ(image.fillAmount(), GetParam().setExpected);
    EXPECT_EQ(image.fillMethod(), Engine::ImageFillMethod::Radial);
}

// Covers both ends on both paths: 1.5 loads as 1 and -2 as 0, while setting -0.5 gives 0 and 7
// gives 1. NaN set on an amount of 0 leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiImageFillTest,
    ::testing::Values(FillCase{0.25f, 0.75f, 0.25f, 0.75f}, FillCase{1.5f, -0.5f, 1.0f, 0.0f},
                      FillCase{-2.0f, 7.0f, 0.0f, 1.0f},
                      FillCase{0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}));

TEST_F(UiContentTest, SliderValueOutsideItsRangeLoadsClamped) {
    auto& slider = Load<Engine::Slider>("Slider", json{{"minValue", 1}, {"maxValue", 3}, {"value", 9}});
    EXPECT_EQ(slider.value(), 3.0f);
    // A value outside the range is corrected from 9 to 3 and is not reported as an error, unlike
    // the reversed range in the next test.
    EXPECT_EQ(slider.CheckDesignerValues(), "");
}

TEST_F(UiContentTest, ReversedSliderRangeIsALoadError) {
    auto& slider = Load<Engine::Slider>("Slider", json{{"minValue", 5}, {"maxValue", 1}});
    // The message names both fields with their values, so the exact text is part of what is
    // checked.
    EXPECT_EQ(slider.CheckDesignerValues(), "maxValue 1 is less than minValue 5");
}

} // namespace
} // namespace EngineTest
