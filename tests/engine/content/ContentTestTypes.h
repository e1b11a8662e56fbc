// The component types, data asset types and file loader that the content fixtures use, and a test
// base that opens a fixture content root in a fresh runtime with a log capture.
#pragma once

#include "engine/content/ContentRoot.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ContentTest {

enum class Mood { Calm, Angry };

} // namespace ContentTest

namespace Engine {
// The number beside each name must equal the enumerator's value, here Calm 0 and Angry 1, so
// reordering or extending Mood means changing this table too. It stands before Everything because
// that type describes a field of type Mood.
template <>
inline constexpr std::array EnumNames<ContentTest::Mood> = {EnumEntry{"Calm", 0}, EnumEntry{"Angry", 1}};
} // namespace Engine

namespace ContentTest {

using Engine::Ref;
using Engine::Vector3;

// Hook calls of every Probe, in order, as "label:hook".
struct Journal {
    // One list for the whole runtime, shared by all probes whatever their type, so its order is
    // the order of calls across objects. Tests clear it between phases to look at one phase alone.
    std::vector<std::string> entries;
};

// Each execution order makes a separate component type with its own registration. The name only
// tells zero from non-zero, so Probe<-5> is "EarlyProbe", and a second non-zero order would
// describe itself under that same name.
template <int ExecutionOrder>
class Probe : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Probe>& type) {
        type.Name(ExecutionOrder == 0 ? "Probe" : "EarlyProbe")
            .Order(ExecutionOrder)
            .Field("label", &Probe::label)
            .Field("peer", &Probe::peer);
    }

    // A peer that names an object of the scene shows that references are bound before OnCreate.
    void OnCreate() override { Note(peer ? "create peer=" + peer->name() : std::string("create")); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnDestroyed() override { Note("destroyed"); }

    std::string label;
    Ref<Engine::GameObject> peer;

private:
    // Reads the label at the moment of the call, so a label set after a hook has run is missing
    // from that entry. For the label "first" and a peer named "Last", OnCreate leaves
    // "first:create peer=Last". In a runtime without a Journal service the hook passes unrecorded.
    void Note(const std::string& hook) {
        if (Journal* journal = runtime().FindService<Journal>())
            journal->entries.push_back(label + ":" + hook);
    }
};

// A plain value with no component or asset base, described through RecordBuilder. Everything holds
// it both singly and in a vector, which covers a nested record and a list of records.
struct Waypoint {
    Vector3 position{0.0f};
    float wait = 0.0f;

    static void Describe(Engine::RecordBuilder<Waypoint>& record) {
        record.Field("position", &Waypoint::position).Field("wait", &Waypoint::wait);
    }
};

// Not a component itself: it lets a Ref name an interface instead of a concrete component type.
// Lever implements it and Lamp does not, so of the two only a Lever can stand behind a
// Ref<Switchable>.
class Switchable {
public:
    virtual ~Switchable() = default;
    virtual void Toggle() = 0;
};

class Lamp : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Lamp>& type) { type.Name("Lamp").Field("on", &Lamp::on); }
    bool on = false;
};

class Lever : public Engine::Component, public Switchable {
public:
    static void Describe(Engine::TypeBuilder<Lever>& type) { type.Name("Lever"); }
    void Toggle() override { pulled = !pulled; }
    bool pulled = false;
};

class TestData : public Engine::DataAsset {
public:
    static void Describe(Engine::AssetBuilder<TestData>& type) {
        type.Name("TestData")
            .Field("level", &TestData::level)
            .Field("title", &TestData::title)
            .Field("next", &TestData::next)
            .Field("spawn", &TestData::spawn)
            .Check(&TestData::CheckValues);
    }

    // Gives a message only below zero: -1 is refused, while 0, the default, passes.
    std::string CheckValues() const { return level < 0 ? "a level is not negative" : ""; }

    int level = 0;
    std::string title;
    // Refers to its own type, so one data asset can lead to another.
    Ref<TestData> next;
    Ref<Engine::Template> spawn;
};

// A file asset: a ".tone" file holds one number, its pitch.
class Tone : public Engine::Asset {
public:
    float pitch = 0.0f;
};

// Has a field for each kind of value the fixtures exercise: scalars, text, an enum, vectors, a
// curve, lists, records, and references to objects, components, an interface and assets. A new
// member also needs its Field line in Describe, under the key the JSON uses.
class Everything : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Everything>& type) {
        type.Name("Everything")
            .Field("flag", &Everything::flag)
            .Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("title", &Everything::title)
            .Field("mood", &Everything::mood)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Field("tint", &Everything::tint)
            .Field("curve", &Everything::curve)
            .Field("numbers", &Everything::numbers)
            .Field("points", &Everything::points)
            .Field("stop", &Everything::stop)
            .Field("route", &Everything::route)
            .Field("target", &Everything::target)
            .Field("holder", &Everything::holder)
            .Field("lamp", &Everything::lamp)
            .Field("switchable", &Everything::switchable)
            .Field("targets", &Everything::targets)
            .Field("prefab", &Everything::prefab)
            .Field("data", &Everything::data)
            .Field("tone", &Everything::tone)
            .Check(&Everything::CheckValues);
    }

    // The bound is inclusive: 1000 passes and 1000.5 gives the message. There is no lower bound,
    // so negative speeds pass.
    std::string CheckValues() const { return speed > 1000.0f ? "a speed is at most 1000" : ""; }

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string title;
    Mood mood = Mood::Calm;
    Engine::Vector2 size{0.0f};
    Vector3 offset{0.0f};
    glm::vec4 tint{0.0f};
    Engine::AnimationCurve curve;
    std::vector<int> numbers;
    std::vector<Vector3> points;
    Waypoint stop;
    std::vector<Waypoint> route;
    Ref<Engine::GameObject> target;
    Ref<Engine::Transform> holder;
    Ref<Lamp> lamp;
    Ref<Switchable> switchable;
    std::vector<Ref<Engine::GameObject>> targets;
    Ref<Engine::Template> prefab;
    Ref<TestData> data;
    Ref<Tone> tone;
};

// State and references that must survive a scene load or stay inside a template's copy.
class Holder : public Engine::Component {
public:
    // The JSON keys "friend" and "other" differ from the member names; friend is a C++ keyword and
    // cannot name a member.
    static void Describe(Engine::TypeBuilder<Holder>& type) {
        type.Name("Holder")
            .Field("state", &Holder::state)
            .Field("friend", &Holder::friendObject)
            .Field("other", &Holder::otherObject)
            .Field("data", &Holder::data)
            .Field("self", &Holder::self);
    }

    int state = 0;
    Ref<Engine::GameObject> friendObject;
    // The scene load test points this at an object that stays behind, and expects it to turn false
    // once that scene has gone, while friendObject still finds the keeper's own child.
    Ref<Engine::GameObject> otherObject;
    Ref<TestData> data;
    // In a copy this still refers to the template asset, not to the copy, unlike friendObject,
    // which moves to the copy's child.
    Ref<Engine::Template> self;
};

// Adds a component to its own object while that object is being destroyed.
class Litter : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Litter>& type) { type.Name("Litter"); }
    // The label is assigned after AddComponent returns. The scene test expects no entry at all
    // from this probe, neither a create nor a destroyed.
    void OnDestroyed() override { gameObject().AddComponent<Probe<0>>().label = "litter"; }
};

inline void RegisterTestTypes(Engine::TypeRegistry& types) {
    // The fixtures dress objects too.
    Engine::RegisterContentTypes(types);
    types.Register<Probe<0>>();
    types.Register<Probe<-5>>();
    types.Register<Lamp>();
    types.Register<Lever>();
    types.Register<Everything>();
    types.Register<Holder>();
    types.Register<Litter>();
    types.RegisterAsset<TestData>();
    types.RegisterFileLoader(
        ".tone", [](const std::string& path, std::string& error) -> std::unique_ptr<Engine::Asset> {
            auto tone = std::make_unique<Tone>();
            // The extraction fails alike for a file that cannot be opened and for one that does
            // not begin with a number, so both report the same error. Anything after the number is
            // left unread.
            if (!(std::ifstream(path) >> tone->pitch)) {
                error = "not a pitch";
                return nullptr;
            }
            return tone;
        });
}

inline std::filesystem::path FixtureRoot(const std::string& name) {
    // Without the variable, the fixtures are looked for relative to the working directory, so the
    // tests must then run from the source root.
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests/engine/content/fixtures" / name;
}

inline constexpr float Frame60 = 1.0f / 60.0f;

// A runtime with the test types, a log capture and a hook journal; Open installs a content root.
class ContentTestBase : public ::testing::Test {
protected:
    // Runs before SetUp, so the types, the log sink and the journal are in place before any
    // content is opened. The member initializer of log has already run when this body starts.
    ContentTestBase() {
        RegisterTestTypes(runtime.types());
        runtime.log().AddSink(log);
        runtime.AddService(std::make_unique<Journal>());
    }

    void Open(const std::filesystem::path& root) {
        Engine::LoadResult<std::unique_ptr<Engine::ContentRoot>> opened = Engine::ContentRoot::Open(root);
        // On failure this returns before anything is installed, leaving resources and scenes null.
        ASSERT_TRUE(opened.ok()) << opened.errors.front();
        Engine::ContentRoot::Install(runtime, std::move(opened.value));
        resources = &Engine::Resources::Install(runtime);
        scenes = &Engine::SceneManager::Install(runtime);
    }

    // Loads a scene of the build the way the game does: asked for now, active after this frame.
    void LoadNow(const std::string& name) {
        ASSERT_TRUE(scenes->LoadScene(name));
        // This frame runs the new scene's OnCreate hooks, but OnStart waits for the next one.
        // Tests that want a fully started scene therefore run one more frame before clearing the
        // journal.
        runtime.Frame(Frame60);
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : log->Entries())
            if (entry.level == Engine::LogLevel::Error)
                errors.push_back(entry.text);
        return errors;
    }

    // Returns the live list, not a copy, so journal().clear() empties what the probes write to.
    std::vector<std::string>& journal() { return runtime.GetService<Journal>().entries; }
    // The journal without physics steps, whose count depends on how frames add up.
    std::vector<std::string> HooksBesidesSteps() {
        std::vector<std::string> hooks;
        for (const std::string& entry : journal())
            if (!entry.ends_with(":step"))
                hooks.push_back(entry);
        return hooks;
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> log = std::make_shared<Engine::CaptureSink>();
    Engine::Resources* resources = nullptr;
    Engine::SceneManager* scenes = nullptr;
};

} // namespace ContentTest
