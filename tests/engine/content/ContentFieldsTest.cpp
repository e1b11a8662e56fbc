// A scene that sets every kind of designer field loads with exactly the values written: object
// state and pose, values, enums, vectors, curves, lists, records and every kind of reference.
#include "ContentTestTypes.h"

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>

namespace ContentTest {
namespace {

using ::testing::ElementsAre;

class ContentFields : public ContentTestBase {
protected:
    // A failed ASSERT here keeps GoogleTest from running the test body, so the tests may use both
    // pointers without checking them for null.
    void SetUp() override {
        Open(FixtureRoot("good"));
        LoadNow("AllFields");
        ASSERT_THAT(Errors(), ElementsAre());
        level = runtime.activeScene().FindRoot("Level");
        Engine::GameObject* gadget = runtime.activeScene().FindRoot("Gadget");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(gadget, nullptr);
        everything = gadget->GetComponent<Everything>();
        ASSERT_NE(everything, nullptr);
    }

    Engine::GameObject* level = nullptr;
    Everything* everything = nullptr;
};

// Every component may differ by less than 0.0001: an angle of 90.00005 passes for 90, one of
// 90.001 does not.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(ContentFields, ObjectsKeepTheirStatePoseAndTreeOrder) {
    EXPECT_EQ(level->layer(), 3);
    EXPECT_TRUE(Near(level->transform().localPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(level->transform().localEulerAngles(), Vector3(0, 90, 0)));
    EXPECT_TRUE(Near(level->transform().localScale(), Vector3(2, 2, 2)));
    // The children are read by index from here on, so their number must be certain first.
    ASSERT_EQ(level->childCount(), 2u);
    EXPECT_EQ(level->GetChild(0).name(), "Goal");
    // An inactive object is still built and keeps its place among the children.
    EXPECT_FALSE(level->GetChild(0).activeSelf());
    EXPECT_EQ(level->GetChild(1).path(), "Level/Switch");
    EXPECT_TRUE(level->GetChild(1).GetComponent<Lamp>()->on);
    // The component was found by GetComponent although it is disabled, and its fields are filled
    // in as usual.
    EXPECT_FALSE(everything->enabled());
}

TEST_F(ContentFields, ValuesEnumsVectorsAndCurvesReadBack) {
    EXPECT_TRUE(everything->flag);
    EXPECT_EQ(everything->count, -7);
    EXPECT_FLOAT_EQ(everything->speed, 2.5f);
    // The accented letter takes two bytes in UTF-8, so this also shows that text beyond ASCII
    // comes through the JSON unchanged.
    EXPECT_EQ(everything->title, "Héllo");
    EXPECT_EQ(everything->mood, Mood::Angry);
    // Vectors are compared exactly, which works because values such as 1.5 and 0.25 have no
    // rounding error in binary.
    EXPECT_EQ(everything->size, Engine::Vector2(4, 5));
    EXPECT_EQ(everything->offset, Vector3(1.5f, -2, 3));
    EXPECT_EQ(everything->tint, glm::vec4(1, 0.5f, 0.25f, 1));
    ASSERT_EQ(everything->curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(everything->curve.keys()[1].inTangent, 1.0f);
    // Asks for a time below zero and a late one besides one between them, since a curve may match
    // its keys and still behave differently at its ends.
    EXPECT_FLOAT_EQ(everything->curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(everything->curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(everything->curve.Evaluate(3.0f), 2.0f);
}

TEST_F(ContentFields, ListsAndRecordsReadBack) {
    EXPECT_THAT(everything->numbers, ElementsAre(3, 1, 4));
    EXPECT_THAT(everything->points, ElementsAre(Vector3(0, 0, 1), Vector3(0, 0, 2)));
    EXPECT_EQ(everything->stop.position, Vector3(9, 0, 0));
    EXPECT_FLOAT_EQ(everything->stop.wait, 1.5f);
    ASSERT_EQ(everything->route.size(), 2u);
    EXPECT_EQ(everything->route[0].position, Vector3(0.0f));
    EXPECT_FLOAT_EQ(everything->route[0].wait, 1.0f);
    EXPECT_EQ(everything->route[1].position, Vector3(0, 1, 0));
}

TEST_F(ContentFields, ReferencesFindObjectsComponentsInterfacesAndAssets) {
    Engine::GameObject& switcher = level->GetChild(1);
    // The addresses are compared, so the reference must lead to the object in this scene and not
    // to an equal copy.
    EXPECT_EQ(everything->target.Get(), &level->GetChild(0));
    EXPECT_EQ(everything->holder.Get(), &level->transform());
    EXPECT_EQ(everything->lamp.Get(), switcher.GetComponent<Lamp>());
    // Lamp comes first on the object but is not Switchable: the interface takes the Lever.
    EXPECT_EQ(everything->switchable.Get(), switcher.GetComponent<Lever>());
    ASSERT_EQ(everything->targets.size(), 3u);
    EXPECT_EQ(everything->targets[0].Get(), level);
    // An empty entry keeps its place in the list; if it were dropped, the reference after it would
    // move to index 1.
    EXPECT_FALSE(everything->targets[1]);
    // The component refers to the object it sits on, so a reference may point at an object that is
    // itself still being built.
    EXPECT_EQ(everything->targets[2].Get(), &everything->gameObject());

    ASSERT_TRUE(everything->prefab);
    // This path counts from the content root, while the one given to Load below counts from the
    // Resources folder and leaves out the extension.
    EXPECT_EQ(everything->prefab->path(), "Templates/Coin.json");
    ASSERT_TRUE(everything->data);
    // The same pointer from both sides shows that a scene's field and a direct Load share one
    // asset.
    EXPECT_EQ(everything->data.Get(), resources->Load<TestData>("Data/Gold"));
    EXPECT_EQ(everything->data->level, 1);
    ASSERT_TRUE(everything->tone);
    EXPECT_FLOAT_EQ(everything->tone->pitch, 440.0f);
}

} // namespace
} // namespace ContentTest
