// Instantiate builds fresh, independent copies of a template: references between the template's own
// objects point into each copy, made at the root of the scene or under a parent, references to assets stay on
// the assets, and the copy's OnCreate hooks have run, already placed, when Instantiate returns.
#include "ContentTestTypes.h"
#include "engine/content/Appearance.h"

#include <gmock/gmock.h>

namespace ContentTest {
namespace {

using ::testing::ElementsAre;

class ContentTemplates : public ContentTestBase {
protected:
    void SetUp() override {
        Open(FixtureRoot("good"));
        LoadNow("AllFields");
        std::vector<std::string> errors;
        coin = dynamic_cast<Engine::Template*>(resources->FindAsset("Templates/Coin.json", errors));
        ASSERT_NE(coin, nullptr) << errors.front();
        journal().clear();
    }

    Engine::Template* coin = nullptr;
};

TEST_F(ContentTemplates, CopiesAreIndependentAndTheirInnerReferencesPointIntoThemselves) {
    const std::size_t rootsBefore = runtime.activeScene().rootCount();
    Engine::GameObject& a = Engine::Instantiate(*coin, Vector3(5, 0, 0), Engine::Math::Identity());
    Engine::GameObject& b = Engine::Instantiate(*coin, Vector3(-5, 0, 0), Engine::Math::Identity());

    ASSERT_NE(&a, &b);
    Holder* holderA = a.GetComponent<Holder>();
    Holder* holderB = b.GetComponent<Holder>();
    EXPECT_EQ(holderA->friendObject.Get(), &a.GetChild(0));
    EXPECT_EQ(holderB->friendObject.Get(), &b.GetChild(0));
    EXPECT_EQ(holderA->data.Get(), resources->Load<TestData>("Data/Gold"));
    EXPECT_EQ(holderB->data.Get(), holderA->data.Get());
    EXPECT_EQ(holderA->self.Get(), coin);

    holderA->state = 42;
    runtime.Destroy(a);
    runtime.Frame(Frame60);
    EXPECT_EQ(holderB->state, 0);
    EXPECT_EQ(holderB->friendObject.Get(), &b.GetChild(0));
    EXPECT_EQ(runtime.activeScene().rootCount(), rootsBefore + 1);
}

TEST_F(ContentTemplates, InnerReferencesHoldInACopyMadeUnderAParent) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    Engine::GameObject& copy = Engine::Instantiate(*coin, &parent);

    EXPECT_EQ(copy.GetComponent<Holder>()->friendObject.Get(), &copy.GetChild(0));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(ContentTemplates, CopiesAreCreatedAtOnceWhereTheyArePlaced) {
    Engine::GameObject& placed = Engine::Instantiate(*coin, Vector3(5, 0, 0), Engine::Math::Euler(0, 90, 0));
    EXPECT_THAT(journal(), ElementsAre("sparkle:create"));
    EXPECT_EQ(placed.transform().position(), Vector3(5, 0, 0));
    // The child keeps its local offset under the placed root.
    EXPECT_NEAR(placed.GetChild(0).transform().position().y, 0.5f, 1e-5f);

    Engine::GameObject& parent = runtime.CreateObject("Parent");
    parent.transform().SetPosition(Vector3(0, 10, 0));
    Engine::GameObject& child = Engine::Instantiate(*coin, &parent);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(child.transform().position(), Vector3(0, 11, 0));

    runtime.Frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("sparkle:create", "sparkle:create", "sparkle:start", "sparkle:start",
                                       "sparkle:step", "sparkle:step"));
}

// A look is copied below its object only when asked, and once: a run that never draws never builds
// it.
TEST_F(ContentTemplates, AnAppearanceCopiesItsLookBelowItsObjectOnceWhenRealized) {
    std::vector<std::string> errors;
    auto* dressed = dynamic_cast<Engine::Template*>(resources->FindAsset("Templates/Dressed.json", errors));
    ASSERT_NE(dressed, nullptr) << errors.front();
    Engine::GameObject& object = Engine::Instantiate(*dressed, Vector3(5, 0, 0), Engine::Math::Identity());
    auto* look = object.GetComponent<Engine::Appearance>();
    ASSERT_NE(look, nullptr);
    runtime.Frame(Frame60);
    EXPECT_EQ(object.transform().childCount(), 0u);
    EXPECT_THAT(journal(), ::testing::IsEmpty());

    EXPECT_TRUE(look->Realize());
    EXPECT_FALSE(look->Realize());
    ASSERT_EQ(object.transform().childCount(), 1u);
    Engine::GameObject& copy = object.GetChild(0);
    EXPECT_EQ(copy.GetComponent<Holder>()->friendObject.Get(), &copy.GetChild(0));
    EXPECT_EQ(copy.transform().position(), Vector3(5, 1, 0));
    EXPECT_THAT(journal(), ElementsAre("sparkle:create"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

} // namespace
} // namespace ContentTest
