// Bad content is a load error that names the file, the object path and the field: the load does not
// happen, nothing of it is left, the running scene goes on. Also the path rules, the errors of
// build.json and the content check, which reports every error of a root one a line.
#include "ContentTestTypes.h"
#include "engine/content/ContentCheck.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <gmock/gmock.h>
#include <thread>

namespace ContentTest {
namespace {

using TestSupport::TemporaryFolder;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A null scene name means that the load goes by build index; otherwise the index is not used. The
// message is the complete text, not a part of it.
struct BadLoad {
    const char* name;
    const char* scene;
    int buildIndex;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise print the bytes of the struct.
void PrintTo(const BadLoad& load, std::ostream* out) {
    *out << load.name;
}

// The rows serve three tests. The content check expects the messages in this order, so a new row
// must stand where the check reports its file. A name containing "NotInTheBuild" marks a request
// that is refused at once and concerns no file.
const BadLoad kBadLoads[] = {
    {"MalformedJson", "Malformed", -1,
     "Scenes/Malformed.json: line 3, column 22: syntax error while parsing object key - unexpected ','; "
     "expected "
     "string literal"},
    {"UnknownComponentType", "UnknownType", -1,
     R"(Scenes/UnknownType.json: object "Crate", component "Mvoer": unknown component type)"},
    {"UnknownField", "UnknownField", -1,
     R"(Scenes/UnknownField.json: object "Crate", component "Lamp", field "onn": unknown field (fields: on))"},
    {"WrongKindOfValue", "WrongKind", -1,
     R"(Scenes/WrongKind.json: object "Crate/Lid", component "Everything", field "route[1].wait": expected a number, found text "long")"},
    {"UnknownEnumName", "UnknownEnum", -1,
     R"(Scenes/UnknownEnum.json: object "Crate", component "Everything", field "mood": unknown name "Sleepy", expected one of Calm, Angry)"},
    {"UnresolvedReference", "Unresolved", -1,
     R"(Scenes/Unresolved.json: object "Crate", component "Everything", field "target": no object "Crate/Nowhere" in this file)"},
    {"ReferenceToTheWrongType", "WrongTarget", -1,
     R"(Scenes/WrongTarget.json: object "Crate", component "Everything", field "lamp": object "Crate" has no ContentTest::Lamp)"},
    {"PathOutsideTheRoot", "Outside", -1,
     R"(Scenes/Outside.json: object "Crate", component "Everything", field "data": path "../good/Resources/Data/Gold.json" leads outside the content root)"},
    {"ValueItsTypeRejects", "TooFast", -1,
     R"(Scenes/TooFast.json: object "Crate", component "Everything": a speed is at most 1000)"},
    // Scenes/Secret.json exists, but a name is only ever looked up in the build.
    {"SceneNotInTheBuild", "Secret", -1, R"(scene "Secret" is not in the build (build.json))"},
    {"IndexNotInTheBuild", nullptr, 99, "scene index 99 is not in the build (build.json lists 10 scenes)"},
};

// The parameter comes through WithParamInterface because ContentTestBase already supplies the test
// fixture.
class ContentErrors : public ContentTestBase, public ::testing::WithParamInterface<BadLoad> {
protected:
    // The state to compare with is recorded once "Good" is running, and the log is cleared last so
    // that only the bad load's messages are counted.
    void SetUp() override {
        Open(FixtureRoot("bad"));
        LoadNow("Good");
        running = &runtime.activeScene();
        runner = running->FindRoot("Runner");
        liveComponents = runtime.liveComponentCount();
        log->Clear();
    }

    // The address shows that the scene was not replaced, the root count that no object of the
    // failed load was added to it, and the component count that none stayed alive elsewhere in the
    // runtime.
    void ExpectTheRunningSceneGoesOn() {
        EXPECT_EQ(&runtime.activeScene(), running);
        EXPECT_EQ(scenes->activeSceneName(), "Good");
        EXPECT_EQ(running->rootCount(), 1u);
        EXPECT_TRUE(runner != nullptr && runner->alive());
        EXPECT_EQ(runtime.liveComponentCount(), liveComponents);
    }

    Engine::Scene* running = nullptr;
    Engine::GameObject* runner = nullptr;
    std::size_t liveComponents = 0;
};

TEST_P(ContentErrors, ALoadOfBadContentFailsWithOneMessageAndLeavesNothing) {
    const BadLoad& load = GetParam();
    // The result tells only whether the build has the scene, not whether the load succeeds:
    // "Malformed" gives true and still ends in an error.
    const bool inBuild =
        load.scene != nullptr ? scenes->LoadScene(load.scene) : scenes->LoadScene(load.buildIndex);
    // The load gets one frame to be carried out before the errors and the running scene are looked
    // at.
    runtime.Frame(Frame60);

    // For "SceneNotInTheBuild" the text is found, so false is expected; for "MalformedJson" it is
    // not, so true is.
    EXPECT_EQ(inBuild, std::string_view(load.name).find("NotInTheBuild") == std::string_view::npos);
    EXPECT_THAT(Errors(), ElementsAre(load.message));
    ExpectTheRunningSceneGoesOn();
}

TEST_P(ContentErrors, AnAsynchronousLoadOfBadContentEndsWithTheSameMessage) {
    const BadLoad& load = GetParam();
    std::shared_ptr<Engine::SceneLoadOperation> operation =
        load.scene != nullptr ? scenes->LoadSceneAsync(load.scene) : scenes->LoadSceneAsync(load.buildIndex);
    // A scene that is not in the build gives no operation to wait for. Its error is then in the
    // log, while that of a started load is read from the operation below.
    if (operation == nullptr) {
        EXPECT_THAT(Errors(), ElementsAre(load.message));
        return;
    }
    // The worker thread may not have run yet when frames take microseconds: the frames wait for it.
    for (int i = 0; i < 5000 && !operation->isDone(); ++i) {
        runtime.Frame(Frame60);
        // With 5000 rounds of at least a millisecond each, the wait lasts five seconds or more and
        // then gives up, so a load that never ends fails the test instead of hanging it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_THAT(operation->errors(), ElementsAre(load.message));
    ExpectTheRunningSceneGoesOn();
}

// Each of the 11 rows runs through both parameterized tests above, once loaded directly and once
// asynchronously.
INSTANTIATE_TEST_SUITE_P(BadInputs, ContentErrors, ::testing::ValuesIn(kBadLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentPaths, APathFromDataNeverLeadsOutsideTheRoot) {
    TemporaryFolder folder;
    // The file outside really exists, so a path to it must be refused for where it leads and not
    // because nothing is there.
    folder.Write("outside.json", "{}");
    folder.Write("root/build.json", R"({"scenes": ["Scenes/Main.json"]})");
    folder.Write("root/Scenes/Main.json", R"({"objects": []})");
    // The first link points out of the root by an absolute path. The second has a relative target,
    // which is resolved from the link's own folder and so stays inside.
    std::filesystem::create_symlink(folder.path() / "outside.json", folder.path() / "root/Scenes/Link.json");
    std::filesystem::create_symlink("Main.json", folder.path() / "root/Scenes/Alias.json");
    auto root = Engine::ContentRoot::Open(folder.path() / "root");
    ASSERT_TRUE(root.ok());

    // The third message has two backslashes in a raw string: the path holds one, and the message
    // shows it escaped. The backslash that the message names by itself stays single.
    const std::pair<const char*, const char*> rejected[] = {
        {"../outside.json", R"(path "../outside.json" leads outside the content root)"},
        {"Scenes/../../outside.json", R"(path "Scenes/../../outside.json" leads outside the content root)"},
        {"/etc/hosts", R"(path "/etc/hosts" is absolute; content paths are relative to the content root)"},
        {"Scenes\\Main.json",
         R"(path "Scenes\\Main.json" has a "\" or a NUL character; content paths separate folders with "/")"},
        {"Scenes/Link.json", R"(path "Scenes/Link.json" leads outside the content root through a link)"},
        {"", R"(path "" is empty)"},
    };
    for (const auto& [path, message] : rejected) {
        std::string error;
        EXPECT_FALSE(root.value->Resolve(path, error)) << path;
        EXPECT_EQ(error, message);
    }
    std::string error;
    // A link that stays inside is allowed and gives the path of its target, so Alias.json and
    // Main.json resolve to the same file.
    EXPECT_EQ(root.value->Resolve("Scenes/Alias.json", error), root.value->directory() / "Scenes/Main.json");
}

TEST(ContentPaths, BuildFileErrorsKeepTheRootFromOpening) {
    // In the first row the text is 12 characters long, so the parser meets the end of the input at
    // column 13.
    const std::pair<const char*, const char*> builds[] = {
        {R"({"scenes": [)", "build.json: line 1, column 13: syntax error while parsing value"},
        {R"({"scenes": []})", "build.json: \"scenes\" must be a list of scene paths, boot scene first"},
        {R"({"scenes": ["../x.json"]})",
         R"(build.json: scene 0: path "../x.json" leads outside the content root)"},
        {R"({"scenes": ["Scenes/None.json"]})", R"(build.json: scene 0: no such file "Scenes/None.json")"},
        {R"({"scenes": ["Scenes/Main.json", "Other/Main.json"]})",
         R"(build.json: scene 1: another scene of the build, scene 0, is also called "Main")"},
        {R"({"scenes": ["Scenes/Main.json"], "setings": {}})",
         R"(build.json: unknown key "setings" (keys: scenes, settings))"},
    };
    for (const auto& [build, message] : builds) {
        // Each build file gets a fresh folder in which both scenes named Main exist, so a row
        // fails for its own reason and not for a missing file or something left by the row before.
        TemporaryFolder folder;
        folder.Write("Scenes/Main.json", R"({"objects": []})");
        folder.Write("Other/Main.json", R"({"objects": []})");
        folder.Write("build.json", build);
        auto root = Engine::ContentRoot::Open(folder.path());
        EXPECT_EQ(root.value, nullptr) << build;
        // Stops here on any other count, since front() on an empty list would be undefined.
        ASSERT_EQ(root.errors.size(), 1u) << build;
        // Compares a part only, because the parser's own text may go on after the piece given in
        // the table.
        EXPECT_THAT(root.errors.front(), HasSubstr(message));
    }
}

TEST(ContentCheck, ReportsEveryErrorOfTheContentOneALine) {
    Engine::Runtime runtime;
    RegisterTestTypes(runtime.types());

    // The valid root is checked first with the same runtime, which also shows that one check
    // leaves nothing behind to disturb the next.
    EXPECT_THAT(Engine::CheckContent(runtime, FixtureRoot("good")), IsEmpty());

    // Scene errors come first in the table's order, then those of the resources. The comparison
    // covers order and number, so a repeated or an extra error fails too.
    std::vector<std::string> expected;
    for (const BadLoad& load : kBadLoads)
        if (std::string_view(load.name).find("NotInTheBuild") == std::string_view::npos)
            expected.push_back(load.message);
    expected.push_back(R"(Resources/Broken.json: unknown data asset type "Nope")");
    expected.push_back(R"(Resources/Negative.json: a level is not negative)");
    // One file with two faults gives two lines, which shows that the check does not stop at a
    // file's first error.
    expected.push_back(
        R"(Resources/TwoFaults.json: field "level": expected a whole number, found text "high")");
    expected.push_back(
        R"(Resources/TwoFaults.json: field "titel": unknown field (fields: level, title, next, spawn))");
    EXPECT_EQ(Engine::CheckContent(runtime, FixtureRoot("bad")), expected);
    // The check has to build the content to find its errors; these two lines hold it to removing
    // all of that again.
    EXPECT_EQ(runtime.liveComponentCount(), 0u);
    EXPECT_EQ(runtime.activeScene().rootCount(), 0u);
}

} // namespace
} // namespace ContentTest
