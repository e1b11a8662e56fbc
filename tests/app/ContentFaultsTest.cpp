// Faults of content that once crashed the game or left the player stuck, each made on a copy of the
// shipped content: `velmora check` names the file, the object, the component and the field, with
// status 3, and `velmora play` refuses the copy with the same lines.
#include "app/CheckCommand.h"
#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using namespace AppTest;
using ::testing::HasSubstr;

// Breaks one copy of the content per case and requires the check and the play command to refuse it
// with identical text. A case pairs a file with an edit of its parsed JSON and the line that the
// edit must cause. The helpers build these edits as functions, which run later, once the test has
// copied the content and parsed the file. Each case edits its own copy, so the cases don't depend
// on one another or on their order.
struct Fault {
    const char* name;
    const char* file;
    std::function<void(json&)> change;
    const char* line;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// The object at a slash-separated path: from a scene's root objects, or from a template's root.
json& Find(json& document, const std::string& path) {
    json* found = nullptr;
    // The last part has no slash after it, so end falls back to the path's size and the next start
    // passes it, ending the loop. "Runner/AssRight" gives 0 to 6, then 7 to 15, and stops at 16.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        // A template has a single root, so the first part of the path selects it without its name
        // being compared.
        if (found == nullptr && document.contains("template")) {
            found = &document["template"];
        } else {
            // The first name is looked up among the scene's root objects, and each later one among
            // the children of the object just found.
            json& siblings = found == nullptr ? document["objects"] : (*found)["children"];
            // The iterator is dereferenced directly, so the name must exist at this level. Among
            // objects with the same name, the first one is taken.
            found = &*std::find_if(siblings.begin(), siblings.end(),
                                   [&](const json& object) { return object["name"] == name; });
        }
        start = end + 1;
    }
    return *found;
}

// Returns a reference into the document, so what callers assign through it lands in the JSON that
// is written back. The object must have a component of this type; the first one is used.
json& Component(json& object, const std::string& type) {
    return *std::find_if(object["components"].begin(), object["components"].end(),
                         [&](const json& c) { return c["type"] == type; });
}

std::function<void(json&)> SetField(std::string object, std::string type, std::string field, json value) {
    // Captures by copy, because the function is stored in the table and runs long after these
    // parameters are gone. Indexing with [] creates a missing key, so a field that the file leaves
    // out can be set too.
    return [=](json& document) { Component(Find(document, object), type)["fields"][field] = value; };
}

// Searches the root objects only, and the object's children go with it.
std::function<void(json&)> RemoveObject(std::string name) {
    return [=](json& document) {
        json& objects = document["objects"];
        objects.erase(
            std::find_if(objects.begin(), objects.end(), [&](const json& o) { return o["name"] == name; }));
    };
}

// The object and its other components stay. That is how a Runner without its Rigidbody still has
// the PlayerController that needs one.
std::function<void(json&)> RemoveComponent(std::string object, std::string type) {
    return [=](json& document) {
        json& components = Find(document, object)["components"];
        components.erase(std::find_if(components.begin(), components.end(),
                                      [&](const json& c) { return c["type"] == type; }));
    };
}

std::function<void(json&)> AddBare(std::string type) {
    return [=](json& document) {
        // The brace depth decides the JSON type: the inner pair makes an object, and the braces
        // around it make a list of one. The result is {"name": "Bare", "components": [{"type":
        // "RunnerAnimation"}]}, with no fields given at all.
        document["objects"].push_back({{"name", "Bare"}, {"components", {{{"type", type}}}}});
    };
}

std::function<void(json&)> Levels(std::vector<json> levels) {
    // Replaces the whole list, so the indexes in the expected lines count from the entries given
    // here.
    return [=](json& document) { document["fields"]["levels"] = levels; };
}

// The expected line may name another file than the one edited. Removing a component from the
// WinMenu template is reported at the FinishLine that refers to it, and dropping the first scene
// from build.json is reported against Level1, which then becomes the first. Neighbouring string
// literals join without a separator, so the space at the end of a half is part of the text.
const Fault kFaults[] = {
    {"HudTemplateLeftOut", "Scenes/Level1.json",
     SetField("LevelManager", "LevelManager", "mainMenuPrefab", nullptr),
     R"(Scenes/Level1.json: object "LevelManager", component "LevelManager", field "mainMenuPrefab": must be set)"},
    {"NoLevelManager", "Scenes/Level1.json", RemoveObject("LevelManager"),
     "Scenes/Level1.json: a level holds exactly one level manager (LevelManager) on an active object; "
     "this scene holds 0"},
    {"NoCameraRig", "Scenes/Level1.json", RemoveObject("CameraRig"),
     "Scenes/Level1.json: a level holds exactly one camera rig (CameraFollower) on an active object; "
     "this scene holds 0"},
    {"NoChaser", "Scenes/Level1.json", RemoveComponent("Chaser", "FollowerAI"),
     "Scenes/Level1.json: a level holds exactly one chaser (FollowerAI) on an active object; this scene "
     "holds 0"},
    {"RunnerWithoutBody", "Scenes/Level1.json", RemoveComponent("Runner", "Rigidbody"),
     R"(Scenes/Level1.json: object "Runner", component "PlayerController": its object has no Rigidbody, which this )"
     R"(component needs)"},
    {"NoFinishLine", "Scenes/Level1.json", RemoveObject("FinishLine"),
     "Scenes/Level1.json: a level holds exactly one finish line (FinishLine) on an active object; "
     "this scene holds 0"},
    {"EmptyBodyOfTheWobble", "Scenes/Level1.json",
     SetField("Runner", "RunnerAnimation", "assRigidbodies",
              json::array({nullptr, {{"object", "Runner/AssRight"}}})),
     R"(Scenes/Level1.json: object "Runner", component "RunnerAnimation", field "assRigidbodies[0]": must be set)"},
    {"DustLeftOut", "Scenes/Level1.json", SetField("Runner", "PlayerEffect", "dustParticle", nullptr),
     R"(Scenes/Level1.json: object "Runner", component "PlayerEffect", field "dustParticle": must be set)"},
    {"ChaserEmojiLeftOut", "Scenes/Level1.json", SetField("Chaser", "FollowerAI", "preLevelEmoji", nullptr),
     R"(Scenes/Level1.json: object "Chaser", component "FollowerAI", field "preLevelEmoji": must be set)"},
    {"OpponentWithoutItsController", "Scenes/Level5.json",
     SetField("Opponent1", "AIAnimator", "aiController", nullptr),
     R"(Scenes/Level5.json: object "Opponent1", component "AIAnimator", field "aiController": must be set)"},
    {"OpponentWithoutItsSpline", "Scenes/Level5.json", RemoveComponent("Opponent1", "SplineFollower"),
     R"(Scenes/Level5.json: object "Opponent1", component "AIController": its object has no SplineFollower, which )"
     R"(this component needs)"},
    {"BootWithoutSound", "Scenes/Boot.json", RemoveObject("SoundManager"),
     "Scenes/Boot.json: the boot scene (the first of the build) holds exactly one sound manager "
     "(SoundManager) on an active object; this one holds 0"},
    {"WinTemplateWithoutItsMenu", "Templates/UI/WinMenu.json", RemoveComponent("WinMenu", "WinMenu"),
     R"(Scenes/Level1.json: object "FinishLine", component "FinishLine", field "winMenu": the template )"
     R"(Templates/UI/WinMenu.json has no WinMenu on its root object)"},
    {"DebugMenuWithAnEmptySlot", "Templates/UI/DebugMenu.json",
     [](json& menu) {
         // The expected index 1 relies on the shipped list holding exactly one entry before this
         // one is appended.
         Component(menu["template"], "DebugSettingMenu")["fields"]["customSettings"].push_back(nullptr);
     },
     R"(Templates/UI/DebugMenu.json: object "DebugMenu", component "DebugSettingMenu", field "customSettings[1]": )"
     R"(must be set)"},
    {"LevelListNamesASceneOutsideTheBuild", "Resources/ScriptableObjects/LevelList.json",
     Levels({{{"levelName", "Level1"}}, {{"levelName", "Secret"}}}),
     R"(Resources/ScriptableObjects/LevelList.json: field "levels[1].levelName": no scene "Secret" in the build )"
     R"((build.json))"},
    {"LevelListNamesTheBootScene", "Resources/ScriptableObjects/LevelList.json",
     Levels({{{"levelName", "Boot"}}}),
     R"(Resources/ScriptableObjects/LevelList.json: field "levels[0].levelName": names the boot scene; the levels )"
     R"(are scenes after it in the build)"},
    {"FinishLineWithoutItsShow", "Scenes/Level1.json",
     [](json& level) { Component(Find(level, "FinishLine"), "FinishLine")["fields"] = json::object(); },
     R"(Scenes/Level1.json: object "FinishLine", component "FinishLine", field "leftDoor": must be set for the )"
     R"(post-level show (a level's finish line plays the whole show))"},
    {"FinishLineAtTheStart", "Scenes/Level1.json",
     [](json& level) { Find(level, "FinishLine")["position"] = Find(level, "Runner")["position"]; },
     R"(Scenes/Level1.json: object "FinishLine", component "FinishLine": stands 0 units ahead of the runner; a )"
     R"(finish line stands ahead of her start, at a greater z)"},
    {"BareRunnerAnimation", "Scenes/Level1.json", AddBare("RunnerAnimation"),
     R"(Scenes/Level1.json: object "Bare", component "RunnerAnimation", field "animator": must be set)"},
    {"BuildWithoutTheBootScene", "build.json", [](json& build) { build["scenes"].erase(0); },
     "Scenes/Level1.json: the boot scene (the first of the build) holds exactly one boot loader "
     "(Initializer) on an active object; this one holds 0"},
    {"LoopingClipOfNoLength", "Animators/Runner.json",
     [](json& controller) {
         // The loop variable is a reference, so the new duration reaches the document. The
         // expected line also fixes the clip's position, clips[10], so adding or removing a clip
         // before "Run" changes it.
         for (json& clip : controller["fields"]["clips"])
             if (clip["name"] == "Run")
                 clip["duration"] = 1e-10;
     },
     "Animators/Runner.json: clips[10] (Run) loops and lasts 1e-10 s; a looping clip lasts at least 0.01 s"},
};

class ContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ContentFaults, TheCheckNamesThePlaceAndPlayRefusesTheContentWithTheSameLines) {
    const Fault& fault = GetParam();
    TemporaryFolder directory;
    const std::filesystem::path content = directory.path() / "content";
    // The whole folder is copied, because the check follows references from the edited file to
    // others.
    std::filesystem::copy(ShippedContent(), content, std::filesystem::copy_options::recursive);
    // The stream is a temporary that closes at the end of this statement, before the same file is
    // opened for writing.
    json document = json::parse(std::ifstream(content / fault.file));
    fault.change(document);
    // This temporary closes here as well, which flushes the text to disk. A stream still open
    // during the check could leave it reading a cut-off file.
    std::ofstream(content / fault.file) << document.dump(1);

    std::ostringstream out;
    std::ostringstream check;
    EXPECT_EQ(Velmora::App::CheckCommand::Run(content, out, check), Velmora::App::ContentError);
    // The added newline means the reported line must end where the expected one does. Other errors
    // may stand around it, since one edit can cause several.
    EXPECT_THAT(check.str(), HasSubstr(std::string(fault.line) + "\n"));

    const RunOutput play = Play(JsonRun(content, directory.path() / "data", 1));
    EXPECT_EQ(play.status, Velmora::App::ContentError);
    // Compares the complete text, so both commands must report the same errors in the same order.
    EXPECT_EQ(play.err, check.str());
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, which binds the names in the table.
                             return std::string(info.param.name);
                         });

} // namespace
