// Rich text: the plain-text view drops tags and keeps every other character, "<" included.
#include "engine/ui/RichText.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

// `marked` is the text given to the label, `plain` what must be left of it once the tags are gone.
struct MarkupCase {
    const char* marked;
    const char* plain;
};

class UiRichTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(UiRichTextTest, StripsTagsOnly) {
    Engine::Runtime runtime;
    Engine::RichText& label = runtime.CreateObject("Label").AddComponent<Engine::RichText>();
    label.SetText(GetParam().marked);
    EXPECT_EQ(label.plainText(), GetParam().plain);
    // Stripping must not touch the stored text: the markup can still be read back in full.
    EXPECT_EQ(label.text(), GetParam().marked);
}

// The last cases mark the limits of a tag. A "<" before a space or a digit stays, even with a ">"
// later on; "<b" without its ">" stays; and "<<b>>" loses just the inner "<b>", which leaves "<>".
// Empty text gives empty text.
INSTANTIATE_TEST_SUITE_P(Cases, UiRichTextTest,
                         ::testing::Values(MarkupCase{"plain", "plain"},
                                           MarkupCase{"<b>Level</b> 5", "Level 5"},
                                           MarkupCase{"<color=#FF8800>+{0}</color>", "+{0}"},
                                           MarkupCase{"<size=120%><i>x</i></size>", "x"},
                                           MarkupCase{"a < b > c", "a < b > c"},
                                           MarkupCase{"1 <2 and <b unclosed", "1 <2 and <b unclosed"},
                                           MarkupCase{"<<b>>", "<>"}, MarkupCase{"", ""}));

} // namespace
} // namespace EngineTest
