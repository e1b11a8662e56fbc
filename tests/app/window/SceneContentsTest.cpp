// What the front end draws follows the game from frame to frame: shapes enabled and disabled, on
// objects made active or not, made, destroyed and given another parent, in the order of the scene.
#include "app/frontend/SceneContents.h"

#include "engine/core/Runtime.h"
#include "engine/core/Shape.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class SceneContentsTest : public ::testing::Test {
protected:
    Engine::Shape& ShapeOn(const std::string& name, Engine::GameObject* parent = nullptr) {
        return runtime.CreateObject(name, parent).AddComponent<Engine::Shape>();
    }
    // A frame of the game, then what the front end draws after it.
    Names Drawn() {
        runtime.Frame(1.0f / 60.0f);
        contents.Collect(runtime);
        Names names;
        for (const Engine::Shape* shape : contents.shapes())
            names.push_back(shape->gameObject().name());
        return names;
    }

    Engine::Runtime runtime;
    Velmora::App::SceneContents contents;
};

TEST_F(SceneContentsTest, ShapesComeAndGoAsTheyAreEnabledAndTheirObjectsActive) {
    Engine::Shape& a = ShapeOn("a");
    Engine::Shape& b = ShapeOn("b");
    Engine::GameObject& group = runtime.CreateObject("group");
    ShapeOn("c", &group);
    EXPECT_EQ(Drawn(), (Names{"a", "b", "c"}));
    a.SetEnabled(false);
    group.SetActive(false);
    EXPECT_EQ(Drawn(), (Names{"b"}));
    a.SetEnabled(true);
    b.gameObject().SetActive(false);
    group.SetActive(true);
    EXPECT_EQ(Drawn(), (Names{"a", "c"}));
}

// A contents that keeps what it found from frame to frame must notice each of these: a shape freed
// with nothing made, one freed while another is made, a shape added to an object already there, and
// an object moved below another parent with nothing made or freed (the sanitizers catch a shape that
// is read after it was freed).
TEST_F(SceneContentsTest, ShapesMadeDestroyedAndMovedAreFollowedInSceneOrder) {
    Engine::Shape& a = ShapeOn("a");
    Engine::Shape& b = ShapeOn("b");
    EXPECT_EQ(Drawn(), (Names{"a", "b"}));
    runtime.Destroy(b.gameObject());
    EXPECT_EQ(Drawn(), (Names{"a"}));
    runtime.Destroy(a);
    Engine::GameObject& c = ShapeOn("c").gameObject();
    EXPECT_EQ(Drawn(), (Names{"c"}));
    Engine::GameObject& d = runtime.CreateObject("d");
    Engine::Shape& e = ShapeOn("e", &d);
    Engine::GameObject& f = ShapeOn("f", &d).gameObject();
    EXPECT_EQ(Drawn(), (Names{"c", "e", "f"}));
    d.AddComponent<Engine::Shape>();
    EXPECT_EQ(Drawn(), (Names{"c", "d", "e", "f"}));
    e.transform().SetParent(&f.transform());
    EXPECT_EQ(Drawn(), (Names{"c", "d", "f", "e"}));
    e.transform().SetParent(&c.transform());
    EXPECT_EQ(Drawn(), (Names{"c", "e", "d", "f"}));
}

} // namespace
