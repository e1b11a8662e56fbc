// Input field edits: SetText raises only on a change, typing ends the edit after the change, a field
// that does not accept input ignores typing, and listeners see the text of the raise they are in.
#include "engine/ui/InputField.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cctype>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Both events of the shared field write to `events`, so one list shows the order of raises across
// the two events as well as within each.
class UiInputFieldTest : public ::testing::Test {
protected:
    UiInputFieldTest() {
        field.onValueChanged += Record("changed");
        field.onEndEdit += Record("end");
    }

    // The label is captured by value because the delegate is called long after this function has
    // returned.
    Engine::Delegate<const std::string&> Record(std::string label) {
        return Engine::Delegate<const std::string&>::Callable(
            [this, label](const std::string& text) { events.push_back(label + " " + text); });
    }

    // Must stay declared before `field`: members are initialised in declaration order, and the
    // field's initialiser creates its object in this runtime.
    Engine::Runtime runtime;
    Engine::InputField& field = runtime.CreateObject("Name").AddComponent<Engine::InputField>();
    std::vector<std::string> events;
};

TEST_F(UiInputFieldTest, SetTextRaisesOnlyWhenTheTextChanges) {
    field.SetText("12");
    field.SetText("12");
    // Changes the text without an entry in `events`; the following "3" differs from "quiet" and so
    // raises again.
    field.SetTextWithoutNotify("quiet");
    field.SetText("3");
    EXPECT_THAT(events, ElementsAre("changed 12", "changed 3"));
    EXPECT_EQ(field.text(), "3");
}

TEST_F(UiInputFieldTest, TypingChangesTheTextThenEndsTheEdit) {
    field.Type("0,5");
    // Typing the text already present gives no second "changed", but the edit still ends, hence
    // two "end" entries.
    field.Type("0,5");
    EXPECT_THAT(events, ElementsAre("changed 0,5", "end 0,5", "end 0,5"));
}

TEST_F(UiInputFieldTest, TypingIsIgnoredUnlessTheFieldAcceptsInput) {
    field.SetInteractable(false);
    field.Type("typed");
    // Input is allowed again first, so that the inactive object alone must make the field ignore
    // the second typing.
    field.SetInteractable(true);
    field.gameObject().SetActive(false);
    field.Type("typed");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(field.text(), "");
}

TEST_F(UiInputFieldTest, ListenerThatRewritesTheTextLeavesLaterListenersTheTextOfTheirRaise) {
    Engine::InputField& code = runtime.CreateObject("Code").AddComponent<Engine::InputField>();
    code.onValueChanged += Engine::Delegate<const std::string&>::Callable([&](const std::string& text) {
        std::string upper = text;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // Setting "AB" inside the raise for "ab" starts a nested raise, which reaches both
        // listeners before the outer one goes on. In the nested raise the text is already upper
        // case, so this call changes nothing and the recursion ends.
        code.SetText(upper);
        events.push_back("upper " + text);
    });
    code.onValueChanged += Record("changed");

    code.SetText("ab");

    // The nested raise comes first in the list. The outer raise then still hands "ab" to the later
    // listener, although the field already holds "AB".
    EXPECT_THAT(events, ElementsAre("upper AB", "changed AB", "upper ab", "changed ab"));
    EXPECT_EQ(code.text(), "AB");
}

} // namespace
} // namespace EngineTest
