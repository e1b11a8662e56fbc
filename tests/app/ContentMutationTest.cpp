// Single changes of the shipped content, one at a time in a copy: each reference nulled, each list item
// emptied, each component and each top-level object removed, each component type added bare to a
// level, each number set to 0, -1 and a huge value. After each one, either the content check names an
// error, or the level that the changed file belongs to plays through the same driver as `velmora play`
// to its end screen and past the answer, without a crash, a sanitizer report or a stall. A change of
// the same kind (the same component type's field, the same kind of object) is made once, where it is
// first found, so the table grows with the kinds of content rather than its size. The table is split
// into shards, each its own test, so that they run side by side.
#include "app/Autopilot.h"
#include "app/HeadlessDriver.h"
#include "app/RunObserver.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/settings/SettingsStore.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "tests/app/AppTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace AppTest;

constexpr int Shards = 12;
constexpr double HugeNumber = 1e30;
// Frames of 1/60 s: longer than any shipped level takes from its load to the answer of its screen.
constexpr int MostFrames = 60 * 120;
// Wall-clock seconds that one change may take before the test gives up on it as hung.
constexpr int HangSeconds = 120;
constexpr const char* LevelListFile = "Resources/ScriptableObjects/LevelList.json";
// The window front end opens this template with F1; nothing in the content refers to it.
constexpr const char* DebugMenuFile = "Templates/UI/DebugMenu.json";

bool IsReference(const json& value) {
    return value.is_object() && value.size() == 1 && (value.contains("object") || value.contains("asset"));
}

bool IsNumber(const json& value) {
    return value.is_number();
}

bool IsNumberList(const json& value) {
    return value.is_array() && !value.empty() && std::all_of(value.begin(), value.end(), IsNumber);
}

struct Mutation {
    enum class Kind { Set, Remove, Append };
    std::string file;
    json::json_pointer at;
    Kind kind = Kind::Set;
    json value;

    std::string Describe() const {
        const char* verb = kind == Kind::Remove ? " removed" : kind == Kind::Append ? " += " : " = ";
        return file + " " + at.to_string() + verb + (kind == Kind::Remove ? "" : value.dump());
    }
};

// The shipped content's JSON files, and which file refers to which.
class ShippedFiles {
public:
    ShippedFiles() {
        const std::filesystem::path root = ShippedContent();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                const std::string path = entry.path().lexically_relative(root).generic_string();
                std::ifstream text(entry.path());
                files_[path] = json::parse(text);
            }
        for (const auto& [path, document] : files_)
            CollectReferences(path, document, {});
        for (const json& level : files_.at(LevelListFile)["fields"]["levels"])
            levels_.push_back(level["levelName"]);
    }

    const std::map<std::string, json>& files() const { return files_; }
    const std::vector<std::string>& levels() const { return levels_; }
    // The build's scenes, by path.
    std::vector<std::string> BuildScenes() const { return files_.at("build.json")["scenes"]; }

    // The files that refer to `path` with {"asset": path}, each with the field it is set in.
    const std::vector<std::pair<std::string, std::string>>& ReferrersOf(const std::string& path) const {
        static const std::vector<std::pair<std::string, std::string>> none;
        const auto found = referrers_.find(path);
        return found == referrers_.end() ? none : found->second;
    }

private:
    void CollectReferences(const std::string& path, const json& value, const std::string& key) {
        if (IsReference(value) && value.contains("asset") && value["asset"].is_string()) {
            auto& list = referrers_[value["asset"].get<std::string>()];
            if (std::find(list.begin(), list.end(), std::make_pair(path, key)) == list.end())
                list.emplace_back(path, key);
            return;
        }
        if (value.is_object())
            for (auto item = value.begin(); item != value.end(); ++item)
                CollectReferences(path, item.value(), item.key());
        else if (value.is_array())
            for (const json& item : value)
                CollectReferences(path, item, key);
    }

    std::map<std::string, json> files_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> referrers_;
    std::vector<std::string> levels_;
};

// Every kind of single change, the first of each kind in the order of the build, then the other files.
class MutationTable {
public:
    explicit MutationTable(const ShippedFiles& shipped) {
        std::vector<std::string> order = shipped.BuildScenes();
        for (const auto& [path, document] : shipped.files())
            if (std::find(order.begin(), order.end(), path) == order.end() && path != "build.json")
                order.push_back(path);
        for (const std::string& path : order)
            AddFile(path, shipped.files().at(path));
        AddBareComponents(shipped);
    }

    const std::vector<Mutation>& mutations() const { return mutations_; }

private:
    void Add(std::string kind, Mutation mutation) {
        if (kinds_.insert(std::move(kind)).second)
            mutations_.push_back(std::move(mutation));
    }

    void AddFile(const std::string& path, const json& document) {
        const json::json_pointer top;
        if (document.contains("objects")) {
            for (std::size_t i = 0; i < document["objects"].size(); ++i) {
                const json::json_pointer at = top / "objects" / i;
                Add("object " + path.substr(0, path.find('/')) + " " + Signature(document[at]),
                    {path, at, Mutation::Kind::Remove, {}});
                AddObject(path, document[at], at);
            }
        } else if (document.contains("template")) {
            AddObject(path, document["template"], top / "template");
        } else if (document.contains("fields")) {
            AddFields(path, document["type"], document["fields"], top / "fields", "");
        }
    }

    void AddObject(const std::string& path, const json& object, const json::json_pointer& at) {
        const json& components = object.value("components", json::array());
        for (std::size_t i = 0; i < components.size(); ++i) {
            const json::json_pointer component = at / "components" / i;
            const std::string type = components[i]["type"];
            Add("remove " + type, {path, component, Mutation::Kind::Remove, {}});
            if (components[i].contains("fields"))
                AddFields(path, type, components[i]["fields"], component / "fields", "");
        }
        const json& children = object.value("children", json::array());
        for (std::size_t i = 0; i < children.size(); ++i)
            AddObject(path, children[i], at / "children" / i);
    }

    void AddFields(const std::string& path, const std::string& type, const json& fields,
                   const json::json_pointer& at, const std::string& prefix) {
        for (auto field = fields.begin(); field != fields.end(); ++field)
            AddValue(path, type + " " + prefix + field.key(), field.value(), at / field.key());
    }

    void AddValue(const std::string& path, const std::string& kind, const json& value,
                  const json::json_pointer& at) {
        if (IsReference(value)) {
            Add(kind + " = null", {path, at, Mutation::Kind::Set, nullptr});
        } else if (IsNumber(value) || IsNumberList(value)) {
            const json huge =
                value.is_number_integer() || (IsNumberList(value) && value[0].is_number_integer())
                    ? json(INT_MAX)
                    : json(HugeNumber);
            for (const json& number : {json(0), json(-1), huge})
                Add(kind + " = " + number.dump(), {path, at, Mutation::Kind::Set, Shaped(value, number)});
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                if (IsReference(value[i]))
                    Add(kind + "[] = null", {path, at / i, Mutation::Kind::Set, nullptr});
                else if (value[i].is_object())
                    AddFields(path, kind.substr(0, kind.find(' ')), value[i], at / i,
                              kind.substr(kind.find(' ') + 1) + "[].");
        } else if (value.is_object()) {
            AddFields(path, kind.substr(0, kind.find(' ')), value, at, kind.substr(kind.find(' ') + 1) + ".");
        }
    }

    void AddBareComponents(const ShippedFiles& shipped) {
        Engine::Runtime runtime;
        Quenwick::Velmora::GameRuntime::RegisterAllTypes(runtime.types());
        const std::string level = shipped.BuildScenes().at(1);
        for (const Engine::ComponentType* type : runtime.types().All())
            if (type->factory())
                Add("bare " + type->name(),
                    {level,
                     json::json_pointer("/objects"),
                     Mutation::Kind::Append,
                     {{"name", "Bare" + type->name()}, {"components", {{{"type", type->name()}}}}}});
    }

    // A number in place of `original`, or a list of it as long as `original`.
    static json Shaped(const json& original, const json& number) {
        return original.is_array() ? json(std::vector<json>(original.size(), number)) : number;
    }

    // The component types of an object and its children, as the kind of a top-level object.
    static std::string Signature(const json& object) {
        std::string signature;
        for (const json& component : object.value("components", json::array()))
            signature += component["type"].get<std::string>() + ",";
        signature += "(";
        for (const json& child : object.value("children", json::array()))
            signature += Signature(child);
        return signature + ")";
    }

    std::vector<Mutation> mutations_;
    std::set<std::string> kinds_;
};

// How a changed file is played: the level that reaches it, by which road, and whether the debug menu
// must be opened for it.
struct Play {
    std::string level;
    bool lose = false;
    bool debugMenu = false;
};

Play PlayFor(const ShippedFiles& shipped, const std::string& file) {
    const std::vector<std::string> scenes = shipped.BuildScenes();
    const auto levelOf = [&](const std::string& path) -> std::string {
        const std::string name = std::filesystem::path(path).stem().string();
        const bool inBuild = std::find(scenes.begin(), scenes.end(), path) != scenes.end();
        const auto& levels = shipped.levels();
        return inBuild && std::find(levels.begin(), levels.end(), name) != levels.end() ? name : "";
    };
    Play play{shipped.levels().front(), false, file == DebugMenuFile};
    if (std::string level = levelOf(file); !level.empty())
        return {level, false, false};
    // Breadth first up the references: the first level that reaches the file, and whether the way
    // there passes the lose screen's template.
    std::deque<std::pair<std::string, bool>> pending{{file, false}};
    std::set<std::string> seen{file};
    while (!pending.empty()) {
        const auto [path, lose] = pending.front();
        pending.pop_front();
        if (path == DebugMenuFile)
            play.debugMenu = true;
        for (const auto& [referrer, field] : shipped.ReferrersOf(path)) {
            const bool viaLose = lose || field == "loseMenuPrefab";
            if (std::string level = levelOf(referrer); !level.empty())
                return {level, viaLose, false};
            if (seen.insert(referrer).second)
                pending.emplace_back(referrer, viaLose);
        }
    }
    return play;
}

class NoObserver final : public Velmora::App::RunObserver {
public:
    void OnEvent(const Velmora::App::RunEvent&) override {}
    void OnStatus(const Velmora::App::RunStatus&) override {}
};

// Aborts the whole program, naming the change, when one change takes longer than a hang would.
class Watchdog {
public:
    Watchdog() : thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Start(std::string what) {
        std::lock_guard lock(mutex_);
        what_ = std::move(what);
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(HangSeconds);
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!what_.empty() && std::chrono::steady_clock::now() > deadline_) {
                std::cerr << "hung for " << HangSeconds << " s: " << what_ << std::endl;
                std::abort();
            }
            wake_.wait_for(lock, std::chrono::seconds(1));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

class ContentMutation : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        shipped = new ShippedFiles();
        table = new MutationTable(*shipped);
    }
    static void TearDownTestSuite() {
        delete table;
        delete shipped;
    }

    void SetUp() override {
        std::filesystem::copy(ShippedContent(), copy(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path copy() const { return directory.path() / "content"; }

    void Write(const std::string& path, const json& document) const {
        std::ofstream(copy() / path) << document.dump(1);
    }

    void Apply(const Mutation& mutation) const {
        json document = shipped->files().at(mutation.file);
        if (mutation.kind == Mutation::Kind::Set) {
            document[mutation.at] = mutation.value;
        } else if (mutation.kind == Mutation::Kind::Append) {
            document[mutation.at].push_back(mutation.value);
        } else {
            json& parent = document[mutation.at.parent_pointer()];
            if (parent.is_array())
                parent.erase(static_cast<std::size_t>(std::stoul(mutation.at.back())));
            else
                parent.erase(mutation.at.back());
        }
        Write(mutation.file, document);
    }

    // The check of the changed file and of the files that refer to it. A file that nothing refers to
    // is found by code, by its path; the boot scene's rule reads the one of those that rules read.
    std::vector<std::string> Check(const std::string& file) const {
        Engine::Runtime runtime;
        Quenwick::Velmora::GameRuntime::RegisterAllTypes(runtime.types());
        std::vector<std::string> files{file};
        for (const auto& [referrer, field] : shipped->ReferrersOf(file))
            if (std::find(files.begin(), files.end(), referrer) == files.end())
                files.push_back(referrer);
        if (files.size() == 1 && !shipped->files().at(file).contains("objects"))
            files.push_back(shipped->BuildScenes().front());
        return Engine::CheckContentFiles(runtime, copy(), files);
    }

    // What kept the level from its answered end screen, or the empty text.
    std::string PlayLevel(const Play& play) const {
        Quenwick::Velmora::GameRuntimeOptions options;
        options.contentDirectory = copy();
        auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(options));
        if (!opened.ok())
            return "the game does not open: " + opened.errors.front();
        Quenwick::Velmora::GameRuntime& game = *opened.value;
        Engine::Runtime& runtime = game.runtime();
        const auto& levels = shipped->levels();
        const auto index = std::find(levels.begin(), levels.end(), play.level) - levels.begin();
        runtime.GetService<Engine::SettingsStore>().SetInt(
            Quenwick::Velmora::LevelSystem::LevelList::IndexKey, static_cast<int>(index));
        runtime.input().SetSource(
            std::make_shared<Velmora::App::Autopilot>(runtime, play.lose ? 0.0f : 1.0f, 1));
        NoObserver observer;
        Velmora::App::HeadlessDriver driver(game, observer, {1, false});
        game.LoadBootScene();
        bool menuOpened = !play.debugMenu;
        for (int frame = 0; frame < MostFrames; ++frame) {
            if (!driver.Step())
                return {};
            if (!menuOpened && driver.phase() == Velmora::App::HeadlessDriver::Phase::Playing) {
                OpenDebugMenu(runtime);
                menuOpened = true;
            }
        }
        return "no answered end screen within " + std::to_string(MostFrames / 60) + " s of play";
    }

    // As F1 does in the window, then its Apply button a few frames later.
    static void OpenDebugMenu(Engine::Runtime& runtime) {
        std::vector<std::string> errors;
        auto* menu =
            dynamic_cast<Engine::Template*>(Engine::Resources::Of(runtime).FindAsset(DebugMenuFile, errors));
        ASSERT_NE(menu, nullptr) << (errors.empty() ? "" : errors.front());
        Engine::GameObject& opened = Engine::Instantiate(*menu);
        for (int frame = 0; frame < 3; ++frame)
            runtime.Frame(Velmora::App::HeadlessDriver::FrameSeconds);
        for (const auto& component : opened.components())
            component->CallMethod("ApplySettings");
    }

    static inline ShippedFiles* shipped = nullptr;
    static inline MutationTable* table = nullptr;
    TemporaryFolder directory;
};

TEST_P(ContentMutation, EachChangeIsACheckErrorOrPlaysToTheEndScreen) {
    Watchdog watchdog;
    const std::vector<Mutation>& mutations = table->mutations();
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < mutations.size(); i += Shards) {
        const Mutation& mutation = mutations[i];
        SCOPED_TRACE(mutation.Describe());
        watchdog.Start(mutation.Describe());
        Apply(mutation);
        if (Check(mutation.file).empty()) {
            const Play play = PlayFor(*shipped, mutation.file);
            EXPECT_EQ(PlayLevel(play), "") << "in " << play.level << (play.lose ? ", lost" : ", won");
        }
        Write(mutation.file, shipped->files().at(mutation.file));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentMutation, ::testing::Range(0, Shards));

} // namespace
