// What a type's description declares beyond its fields' C++ types, and the scene rules of the content
// check: each broken declaration is a load error that names the file, the object, the component and
// the field (with its place in lists and records); a type's own check runs only once its declarations
// hold; a scene rule sees the built scene and the other content and reports where it points.
#include "ContentTestTypes.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/SceneReview.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace ContentTest {
namespace {

using TestSupport::TemporaryFolder;

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Used inside a list so that the rules of a record's own fields are tested too, with errors that
// give the whole way to them, such as "legs[0].length".
struct Leg {
    float length = 1.0f;
    Ref<Engine::GameObject> foot;

    static void Describe(Engine::RecordBuilder<Leg>& record) {
        record.Field("length", &Leg::length, Engine::Positive).Field("foot", &Leg::foot, Engine::Required);
    }
};

// Declares a rule of each kind; its own check reads the body, which it may do only because the
// body is required.
class Walker : public Engine::Component {
public:
    // The limits belong to the fields, while Needs concerns the object the component sits on.
    // Check comes into play only after both hold.
    static void Describe(Engine::TypeBuilder<Walker>& type) {
        type.Name("Walker")
            .Field("body", &Walker::body, Engine::Required)
            .Field("wheels", &Walker::wheels, Engine::Required)
            .Field("speed", &Walker::speed, Engine::Positive.AtMost(100))
            .Field("steps", &Walker::steps, Engine::AtLeast(1))
            .Field("tint", &Walker::tint, Engine::Within(0, 1))
            .Field("legs", &Walker::legs)
            .Field("spawn", &Walker::spawn, Engine::TemplateCarrying<Lamp>())
            .Needs<Lever>()
            .Check(&Walker::CheckValues);
    }

    // Reads through the reference, which would be invalid if the body were empty. An empty text
    // means that there is no fault.
    std::string CheckValues() const { return body->name() == "Ghost" ? "a ghost cannot walk" : ""; }

    Ref<Engine::GameObject> body;
    std::vector<Ref<Engine::GameObject>> wheels;
    // This and the other default numbers lie within their declared limits, so a scene that leaves
    // the fields out breaks no rule.
    float speed = 1.0f;
    int steps = 1;
    glm::vec4 tint{0.0f};
    std::vector<Leg> legs;
    // Declared without Required, so it may stay empty; the rule about the Lamp applies only once a
    // template is set.
    Ref<Engine::Template> spawn;
};

class ContentRules : public ContentTestBase {
protected:
    // The type has to be known before any content that names it is read, and the constructor runs
    // ahead of SetUp.
    ContentRules() { runtime.types().Register<Walker>(); }

    // The errors of a scene of the root objects `objects`, built as a scene file is loaded.
    std::vector<std::string> Build(const json& objects) {
        // Goes through text and back so that the objects take the same way as those of a file. The
        // path is only a label for the messages; no such file is written.
        Engine::LoadResult<Engine::JsonDocument> document =
            Engine::JsonDocument::Parse(json{{"objects", objects}}.dump(), "Scenes/Walk.json");
        // An ASSERT cannot be used here, because it returns without a value and this method has to
        // return the errors.
        EXPECT_TRUE(document.ok());
        std::unique_ptr<Engine::Scene> scene = runtime.NewScene("Walk");
        // The batch is opened before the first object is built and abandoned once the errors are
        // collected, whether there are any or not. Only then is the scene discarded, so each call
        // leaves the runtime ready for the next.
        runtime.BeginBatch();
        Engine::ObjectBuilder builder(runtime, "Scenes/Walk.json", *resources);
        builder.BuildScene(document.value.root(), *scene);
        std::vector<std::string> errors = builder.Finish();
        runtime.AbandonBatch();
        runtime.DiscardScene(std::move(scene));
        return errors;
    }

    // Gives valid objects with the changes of `fields` laid over them. A merge patch removes a key
    // whose value is null, merges objects and replaces arrays whole, so {"body", nullptr} leaves
    // the body out and a new "wheels" takes the place of the old list.
    static json WalkerWith(const json& fields) {
        // The Walker serves as its own body, wheel and foot, so the required references are met
        // without further objects.
        json walker = {{"body", {{"object", "Walker"}}},
                       {"wheels", json::array({{{"object", "Walker"}}})},
                       {"legs", json::array({{{"length", 2}, {"foot", {{"object", "Walker"}}}}})}};
        walker.merge_patch(fields);
        // The Lever stands first among the components, and the test that removes it relies on that
        // index. The Ghost is there for the component's own check.
        return json::array({{{"name", "Walker"},
                             {"components", {{{"type", "Lever"}}, {{"type", "Walker"}, {"fields", walker}}}}},
                            {{"name", "Ghost"}}});
    }

    // Writes the smallest root that opens, and two templates that differ in where the Lamp sits:
    // on the root object in Lit, only on a child in Dark.
    void SetUp() override {
        folder.Write("build.json", R"({"scenes": ["Scenes/Boot.json"]})");
        folder.Write("Scenes/Boot.json", R"({"objects": []})");
        folder.Write("Templates/Lit.json",
                     R"({"template": {"name": "Lit", "components": [{"type": "Lamp"}]}})");
        folder.Write(
            "Templates/Dark.json",
            R"({"template": {"name": "Dark", "children": [{"name": "Bulb", "components": [{"type": "Lamp"}]}]}})");
        Open(folder.path());
    }

    TemporaryFolder folder;
};

TEST(JsonDocumentTest, ANumberTooLargeForADoubleNamesItsLineAndColumn) {
    // The largest double is about 1.8e308, so 1e400 does not fit. The number fills columns 12 to
    // 16 of its line, and the column given is that of its last digit.
    EXPECT_THAT(Engine::JsonDocument::Parse("{\n  \"speed\": 1e400\n}", "Scenes/Fast.json").errors,
                ElementsAre("Scenes/Fast.json: line 2, column 16: number overflow parsing '1e400'"));
}

TEST_F(ContentRules, ContentThatKeepsEveryDeclarationLoads) {
    // Shows that the common starting scene has no faults, so that in the cases below the error
    // comes from the one change each makes.
    EXPECT_THAT(Build(WalkerWith({{"spawn", {{"asset", "Templates/Lit.json"}}}})), IsEmpty());
}

TEST_F(ContentRules, EachBrokenDeclarationNamesItsField) {
    struct Case {
        const char* name;
        json fields;
        const char* error;
    };
    const std::string walker = R"(Scenes/Walk.json: object "Walker", component "Walker", )";
    // A null inside a list is kept, because the patch replaces the list as a whole; that is how
    // "wheels[1]" comes to be empty while a null "body" is removed. The value 1e30 still fits a
    // float, so it is the limit that rejects it.
    const Case cases[] = {
        {"reference left out", {{"body", nullptr}}, R"(field "body": must be set)"},
        {"empty list item",
         {{"wheels", json::array({{{"object", "Walker"}}, nullptr})}},
         R"(field "wheels[1]": must be set)"},
        {"not above zero", {{"speed", 0}}, R"(field "speed": must be above 0 and at most 100, found 0)"},
        {"above the most",
         {{"speed", 1e30}},
         R"(field "speed": must be above 0 and at most 100, found 1e+30)"},
        {"whole number too low", {{"steps", 0}}, R"(field "steps": must be at least 1, found 0)"},
        {"one coordinate out of range",
         {{"tint", {0, 0.5, 2, 1}}},
         R"(field "tint": must be at least 0 and at most 1, found 2)"},
        {"in a record in a list",
         {{"legs", json::array({{{"length", -1}, {"foot", {{"object", "Walker"}}}}})}},
         R"(field "legs[0].length": must be above 0, found -1)"},
        {"template without the component on its root",
         {{"spawn", {{"asset", "Templates/Dark.json"}}}},
         R"(field "spawn": the template Templates/Dark.json has no Lamp on its root object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one error is expected, so a broken field must not set off messages about the
        // others.
        EXPECT_THAT(Build(WalkerWith(c.fields)), ElementsAre(walker + c.error));
    }
}

TEST_F(ContentRules, ANeededComponentIsNamedAndTheOwnCheckWaitsForTheDeclarations) {
    json withoutLever = WalkerWith(json::object());
    // Takes away the Lever, the first component of the first object, and leaves the Walker in
    // place.
    withoutLever[0]["components"].erase(0);
    EXPECT_THAT(
        Build(withoutLever),
        ElementsAre(R"(Scenes/Walk.json: object "Walker", component "Walker": its object has no Lever, )"
                    R"(which this component needs)"));

    // Without its body the own check, which reads it, does not run.
    json bare =
        json::array({{{"name", "Walker"}, {"components", {{{"type", "Lever"}}, {{"type", "Walker"}}}}}});
    // The wheels are missing too, yet only the body is reported: on a list, Required asks that
    // every item be set, and an empty list has none.
    EXPECT_THAT(Build(bare),
                ElementsAre(R"(Scenes/Walk.json: object "Walker", component "Walker", field "body": )"
                            R"(must be set)"));
    // With a body set and every other declaration met, the component's own check runs and its text
    // becomes the error.
    EXPECT_THAT(Build(WalkerWith({{"body", {{"object", "Ghost"}}}})),
                ElementsAre(R"(Scenes/Walk.json: object "Walker", component "Walker": a ghost cannot walk)"));
}

TEST_F(ContentRules, ADataAssetsDeclarationsAreCheckedAsAComponentsAre) {
    // Describes the type by hand with a single field, so the declarations are tested without a
    // registry or a file.
    Engine::AssetType type;
    type.fields.push_back(
        Engine::DescribeField<TestData, Engine::DataAsset>("next", &TestData::next, Engine::Required));
    // Would add its own text if it were called; the exact comparison below shows that it is not
    // while a required reference is empty.
    type.check = [](const Engine::DataAsset&) { return std::string("never reached"); };
    TestData data;
    EXPECT_EQ(Engine::FaultsText(type.Check(data)), "next: must be set");
}

// Holds every scene to one Lamp, names a Lamp that is on, and reads a data asset it names.
void OneLampRule(Engine::SceneReview& review) {
    const std::vector<Lamp*> lamps = review.FindAll<Lamp>();
    // Goes on after a wrong count, so one scene can report both its number of lamps and a lamp
    // that is on.
    if (lamps.size() != 1)
        review.Fail("holds " + std::to_string(lamps.size()) + " lamps, not one");
    for (const Lamp* lamp : lamps)
        if (lamp->on)
            review.Fail(*lamp, "on", "is on in build scene " + std::to_string(review.buildIndex()));
    // A missing asset or one of another type gives null and is passed over, so the rule also works
    // for content without this file.
    if (auto* data = dynamic_cast<TestData*>(review.FindAsset("Data/Level.json")))
        if (review.FindScene(data->title) < 0)
            review.Fail(*data, "title", "names no scene of the build");
}

TEST_F(ContentRules, SceneRulesReportOnTheSceneItsComponentsAndTheAssetsTheyRead) {
    // The rule must be added before the check, which runs it on each scene that it builds.
    runtime.types().AddSceneRule(&OneLampRule);
    // Replaces the build file written by SetUp. The check is given the folder, so it has to see
    // both scenes.
    folder.Write("build.json", R"({"scenes": ["Scenes/Boot.json", "Scenes/Two.json"]})");
    folder.Write("Scenes/Two.json", R"({"objects": [{"name": "A", "components": [{"type": "Lamp"}]},
        {"name": "B", "components": [{"type": "Lamp", "fields": {"on": true}}]}]})");
    // "Three" is the name of neither scene, Boot or Two, so the title breaks the rule.
    folder.Write("Data/Level.json", R"({"type": "TestData", "fields": {"title": "Three"}})");

    // The rule reads the asset for both scenes, but its fault appears once, after the errors of
    // the first scene that led to it.
    EXPECT_THAT(
        Engine::CheckContent(runtime, folder.path()),
        ElementsAre("Scenes/Boot.json: holds 0 lamps, not one",
                    R"(Data/Level.json: field "title": names no scene of the build)",
                    "Scenes/Two.json: holds 2 lamps, not one",
                    R"(Scenes/Two.json: object "B", component "Lamp", field "on": is on in build scene 1)"));
    // With only Two.json asked for, nothing is said about Boot, and the asset's fault now follows
    // Two's own errors. The build index is still 1, so it counts from the whole build and not from
    // the files chosen.
    EXPECT_THAT(
        Engine::CheckContentFiles(runtime, folder.path(), {"Scenes/Two.json"}),
        ElementsAre("Scenes/Two.json: holds 2 lamps, not one",
                    R"(Scenes/Two.json: object "B", component "Lamp", field "on": is on in build scene 1)",
                    R"(Data/Level.json: field "title": names no scene of the build)"));
}

} // namespace
} // namespace ContentTest
