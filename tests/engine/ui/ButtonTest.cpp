// Button clicks: bindings to named methods in their order, then listeners in code; a button that does
// not accept input ignores clicks; broken bindings warn once and do not stop the others; a click that
// destroys the button still completes.
#include "engine/ui/Button.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::ClickArgument;
using Engine::ClickBinding;
using ::testing::ElementsAre;

// A click travels from Button::Click through each binding, which finds a method by name on its
// target object, to a ClickTarget that writes the call into its list. The fixture adds a listener
// in code that writes into the same list, so one comparison shows which calls ran and in what
// order. Bind prepares a binding to the fixture's target object, and a test fills in the argument
// value before adding it. The runtime owns the objects and components; the fixture only holds
// references to them.
class ClickTarget : public Engine::Component {
public:
    // Bindings hold method names as text, and these are the names they can find. A method left out
    // here cannot be reached by a click, even though it is public.
    static void Describe(Engine::TypeBuilder<ClickTarget>& type) {
        type.Name("ClickTarget")
            .Method("Open", &ClickTarget::Open)
            .Method("OpenLevel", &ClickTarget::OpenLevel)
            .Method("SetVolume", &ClickTarget::SetVolume)
            .Method("Say", &ClickTarget::Say)
            .Method("DestroyButton", &ClickTarget::DestroyButton);
    }

    void Open() { calls.push_back("Open"); }
    void OpenLevel(int level) { calls.push_back("OpenLevel " + std::to_string(level)); }
    // std::to_string writes six decimals, so 0.5 is recorded as "SetVolume 0.500000".
    void SetVolume(float volume) { calls.push_back("SetVolume " + std::to_string(volume)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    // The call is recorded before the button is destroyed. buttonObject is dereferenced without a
    // check, so it has to be set before a binding to this method is clicked.
    void DestroyButton() {
        calls.push_back("DestroyButton");
        runtime().Destroy(*buttonObject);
    }

    std::vector<std::string> calls;
    Engine::GameObject* buttonObject = nullptr;
};

class UiButtonTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so both components already exist
    // when the types are registered. That is early enough, as names are needed only when a test
    // clicks.
    UiButtonTest() {
        Engine::RegisterUiTypes(runtime.types());
        runtime.types().Register<ClickTarget>();
        runtime.log().AddSink(capture);
        target.buttonObject = &buttonObject;
        button.onClick += Engine::Delegate<>::Callable([this] { target.calls.push_back("listener"); });
    }

    // The argument kind decides which value field is passed on, so a caller that asks for Int must
    // set intValue as well, and likewise for the other kinds.
    ClickBinding Bind(std::string method, ClickArgument argument = ClickArgument::None) {
        ClickBinding binding;
        binding.target = &targetObject;
        binding.method = std::move(method);
        binding.argument = argument;
        return binding;
    }

    // Declared first because the members after it are built from it; it is also destroyed last,
    // after the references into it are out of use.
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
    Engine::GameObject& targetObject = runtime.CreateObject("Menu");
    ClickTarget& target = targetObject.AddComponent<ClickTarget>();
    Engine::GameObject& buttonObject = runtime.CreateObject("Play");
    Engine::Button& button = buttonObject.AddComponent<Engine::Button>();
};

TEST_F(UiButtonTest, ClickCallsBindingsInOrderWithTheirArgumentsThenListeners) {
    button.AddClickBinding(Bind("Open"));
    ClickBinding level = Bind("OpenLevel", ClickArgument::Int);
    level.intValue = 3;
    button.AddClickBinding(level);
    ClickBinding volume = Bind("SetVolume", ClickArgument::Float);
    volume.floatValue = 0.5f;
    button.AddClickBinding(volume);
    ClickBinding say = Bind("Say", ClickArgument::Text);
    say.textValue = "hello";
    say.intValue = 7; // ignored: the argument kind picks the text
    button.AddClickBinding(say);

    button.Click();

    EXPECT_THAT(target.calls,
                ElementsAre("Open", "OpenLevel 3", "SetVolume 0.500000", "Say hello", "listener"));
}

// The cases use lambdas without captures, since only those convert to a plain function pointer.
struct RefusalCase {
    const char* name;
    void (*refuse)(Engine::Button&);
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UiButtonRefusalTest : public UiButtonTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UiButtonRefusalTest, ClickDoesNothing) {
    button.AddClickBinding(Bind("Open"));
    GetParam().refuse(button);
    button.Click();
    // An empty list means that the listener in code was held back as well as the binding.
    EXPECT_TRUE(target.calls.empty());
}

// The three cases turn off the button's own flag, the component, and the object that carries it.
// The last argument names the tests, and googletest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiButtonRefusalTest,
    ::testing::Values(RefusalCase{"NotInteractable", [](Engine::Button& b) { b.SetInteractable(false); }},
                      RefusalCase{"Disabled", [](Engine::Button& b) { b.SetEnabled(false); }},
                      RefusalCase{"OnInactiveObject",
                                  [](Engine::Button& b) { b.gameObject().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiButtonTest, BrokenBindingsWarnOnceAndTheRestStillRun) {
    button.AddClickBinding(Bind("Missing"));
    Engine::GameObject& gone = runtime.CreateObject("Gone");
    gone.AddComponent<ClickTarget>();
    ClickBinding toGone = Bind("Open");
    toGone.target = &gone;
    button.AddClickBinding(toGone);
    button.AddClickBinding(Bind("Open"));
    // Destroyed after its binding was added, and no frame runs before the clicks, so the target
    // has to count as gone at once.
    runtime.Destroy(gone);

    button.Click();
    // The second click meets the same two broken bindings. The working calls repeat, but the
    // warning counts stay at one.
    button.Click();

    EXPECT_THAT(target.calls, ElementsAre("Open", "listener", "Open", "listener"));
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning, "No method \"Missing\" on object \"Menu\""), 1);
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning,
                             "Button \"Play\": the target of click method \"Open\" no longer exists"),
              1);
}

TEST_F(UiButtonTest, ClickThatDestroysTheButtonCompletes) {
    button.AddClickBinding(Bind("DestroyButton"));
    // Placed after the destroying binding to show that the click carries on with the remaining
    // bindings and the listener.
    button.AddClickBinding(Bind("Open"));

    button.Click();
    runtime.Frame(1.0f / 60.0f);

    EXPECT_THAT(target.calls, ElementsAre("DestroyButton", "Open", "listener"));
    // Looked up by name after a frame has passed, as the buttonObject reference must not be used
    // once the object is destroyed.
    EXPECT_EQ(runtime.activeScene().FindRoot("Play"), nullptr);
}

} // namespace
} // namespace EngineTest
