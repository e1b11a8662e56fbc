// Test support shared by the level's tests: a runtime with the engine services a level scene uses,
// every game type registered, and objects built from scene descriptions exactly as a scene file is
// loaded, so that designer field names are exercised too. Each test folder's own fixture builds just
// the level its behaviour needs on top of this.
#pragma once

#include "engine/analytics/AnalyticsServices.h"
#include "engine/analytics/AppAnalyticsClient.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/AssetSource.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UiTypes.h"
#include "game/AI/FollowerAI.h"
#include "game/Camera/CameraFollower.h"
#include "game/Core/GameEvents.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/GameTypes.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <cstdint>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace LevelTest {

using nlohmann::json;

constexpr float Step = 0.02f;

// A vector within a thousandth of a unit of `expected`.
MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-3f;
}

// Assets made in code, found under the path that descriptions name them with ({"asset": path}).
class TestAssets final : public Engine::AssetSource {
public:
    Engine::Asset* FindAsset(const std::string& path, std::vector<std::string>& errors) override {
        const auto found = assets_.find(path);
        if (found != assets_.end())
            return found->second.get();
        errors.push_back("no test asset " + path);
        return nullptr;
    }
    // The asset's name is its file name without folder and extension, as content names it.
    Engine::Asset& Add(const std::string& path, std::unique_ptr<Engine::Asset> asset) {
        const std::size_t slash = path.rfind('/');
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        asset->SetIdentity(file.substr(0, file.find('.')), path);
        return *(assets_[path] = std::move(asset));
    }

private:
    std::map<std::string, std::unique_ptr<Engine::Asset>> assets_;
};

// One runtime with content built into its active scene. A plain object rather than a test fixture,
// so that each case of a table can make a fresh one.
class Content {
public:
    Content() {
        Engine::TweenEngine::Install(runtime);
        Engine::Physics::Install(runtime);
        Engine::RegisterCoreTypes(runtime.types());
        Engine::RegisterPhysicsTypes(runtime.types());
        Engine::RegisterAnimationTypes(runtime.types());
        Engine::RegisterUiTypes(runtime.types());
        Quenwick::Velmora::RegisterGameTypes(runtime.types());
    }

    // Builds root object descriptions into the active scene in one batch, as a scene load does: every
    // OnCreate runs after all objects exist.
    void Build(const json& objects) {
        const Engine::JsonDocument document = Parse(json{{"objects", objects}});
        runtime.BeginBatch();
        Engine::ObjectBuilder builder(runtime, "test-level.json", assets);
        builder.BuildScene(document.root(), runtime.activeScene());
        const std::vector<std::string> errors = builder.Finish();
        if (!errors.empty()) {
            runtime.AbandonBatch();
            FAIL() << errors.front();
        }
        runtime.CommitBatch();
    }

    // A template from one object description, named in descriptions as {"asset": path}.
    Engine::Template& AddTemplate(const std::string& path, const json& description) {
        auto document = std::make_shared<const Engine::JsonDocument>(Parse(description));
        auto& made = static_cast<Engine::Template&>(
            assets.Add(path, std::make_unique<Engine::Template>(runtime, document, document->root())));
        const std::vector<std::string> errors = made.Check(assets);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return made;
    }

    Engine::GameObject& Object(const std::string& path) {
        Engine::GameObject* found = nullptr;
        runtime.activeScene().ForEachObject(
            [&](Engine::GameObject& object) {
                if (object.path() == path)
                    found = &object;
                return found == nullptr;
            },
            false);
        EXPECT_NE(found, nullptr) << "no object " << path;
        return *found;
    }
    template <typename T>
    T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    bool Exists(const std::string& name) {
        bool found = false;
        runtime.activeScene().ForEachObject(
            [&](Engine::GameObject& object) {
                found = object.name() == name;
                return !found;
            },
            false);
        return found;
    }

    static Engine::JsonDocument Parse(const json& description) {
        Engine::LoadResult<Engine::JsonDocument> parsed =
            Engine::JsonDocument::Parse(description.dump(), "test.json");
        EXPECT_TRUE(parsed.ok());
        return std::move(parsed.value);
    }

    // Frames of one physics step each, so that step counts are exact.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / Step + 0.5f);
        for (int i = 0; i < frames; ++i)
            runtime.Frame(Step);
    }

    // Declared first: the runtime outlives the assets that point back at it.
    Engine::Runtime runtime;
    TestAssets assets;
};

// A clip event of an animator controller made in code: `method` called `time` seconds into the clip.
inline Engine::AnimatorController::ClipEvent ClipEvent(float time, const char* method) {
    Engine::AnimatorController::ClipEvent event;
    event.time = time;
    event.method = method;
    return event;
}

inline json Vector(const Engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

// The sound keys the level's sound manager knows, each with one clip named after its key.
inline const char* const SoundKeys[] = {"death", "yay", "coffee_sip", "spank", "win", "kiss", "coin"};

// A playable level: sound manager, level manager with both menu templates, the runner (at the origin,
// running along +z), the chaser, the finish line 300 units ahead and the camera rig, plus whatever
// objects a test adds. Nothing has been created until Build.
class Level : public Content {
public:
    static constexpr float FinishZ = 300.0f;

    Level() {
        Engine::RegisterAudioTypes(runtime.types());
        audio = &static_cast<Engine::RecordingAudioBackend&>(
            Engine::Audio::Install(runtime, std::make_unique<Engine::RecordingAudioBackend>()).backend());
        runtime.AddService(Engine::SettingsStore::InMemory());
        analytics = Engine::InstallRecordingAnalytics(runtime);
        // As the boot scene leaves it once the service is ready.
        Engine::AppAnalyticsClient::Of(runtime).SetAnalyticsCollectionEnabled(true);
        for (const auto& [path, description] : StandardTemplates())
            AddTemplate(path, description);
        for (const char* key : SoundKeys)
            assets.Add(std::string("Sounds/") + key + ".wav",
                       std::make_unique<Engine::AudioClip>(8000, 1, std::vector<std::int16_t>(800, 0)));
    }

    // Designer fields of the runner's controller beyond the level's own, applied by BuildLevel.
    json runnerFields = json::object();

    // The standard objects that BuildLevel makes, for a test that changes some of them before Build.
    json LevelObjects() const { return StandardObjects(); }

    // Writes `objects` (LevelObjects() with whatever a test changes) as each of `scenes`, the scenes
    // `content` was made with, a level list of them in that order, and the level's templates and
    // sounds as files at the paths the objects name, except those the test has written already. With
    // `content` installed, levels then load, reload and follow one another through the scene manager.
    void WriteLevelScenes(const GameTest::TemporaryContent& content, const std::vector<std::string>& scenes,
                          const json& objects) const {
        json levels = json::array();
        for (const std::string& scene : scenes) {
            content.Write("Scenes/" + scene + ".json", json{{"objects", objects}}.dump());
            levels.push_back({{"levelName", scene}});
        }
        content.Write("Resources/ScriptableObjects/Levels.json",
                      json{{"type", "LevelList"}, {"fields", {{"levels", levels}}}}.dump());
        const auto writeOnce = [&content](const std::string& path, const std::string& text) {
            if (!std::filesystem::exists(content.directory() / path))
                content.Write(path, text);
        };
        for (const auto& [path, description] : StandardTemplates())
            writeOnce(path, json{{"template", description}}.dump());
        for (const char* key : SoundKeys)
            writeOnce(std::string("Sounds/") + key + ".wav", SilentWav());
    }

    // Builds the level's standard objects, then `extra` root objects, as one scene.
    void BuildLevel(const json& extra = json::array()) {
        json objects = StandardObjects();
        for (const json& object : extra)
            objects.push_back(object);
        Build(objects);
    }

    Quenwick::Velmora::Managers::LevelManager& manager() {
        return Get<Quenwick::Velmora::Managers::LevelManager>("LevelManager");
    }
    Quenwick::Velmora::Managers::GameEvents& hub() {
        return *Quenwick::Velmora::Managers::LevelManager::GameEvents();
    }
    Quenwick::Velmora::Player::PlayerController& runner() {
        return Get<Quenwick::Velmora::Player::PlayerController>("Runner");
    }
    Quenwick::Velmora::AI::FollowerAI& chaser() { return Get<Quenwick::Velmora::AI::FollowerAI>("Chaser"); }
    Engine::Animator& chaserAnimator() { return Get<Engine::Animator>("Chaser"); }
    Engine::Transform& runnerTransform() { return Object("Runner").transform(); }
    Engine::Transform& chaserTransform() { return Object("Chaser").transform(); }

    // What a trigger hook of `element` (an object carrying a T) is given when the collider of object
    // `by` enters its volume; the test calls the hook itself.
    template <typename T>
    void Enter(const std::string& element, const std::string& by) {
        Get<T>(element).OnTriggerEnter(Get<Engine::Collider>(by));
    }

    // Moves the objects named in `bodies`, each carrying a body and a collider, across `target`'s
    // collider and staggered along z, the first deepest in, then runs one physics step: the step
    // finds each body touching `target` and delivers the contacts in the listed order. A body that
    // moves by itself in the step (the runner) is set back by the distance it covers.
    void Bump(const Engine::Collider& target, const std::vector<std::string>& bodies) {
        const Engine::Bounds into = target.bounds();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Engine::Transform& moved = Object(bodies[i]).transform();
            const Engine::Bounds own = Get<Engine::Collider>(bodies[i]).bounds();
            const Engine::Rigidbody& body = Get<Engine::Rigidbody>(bodies[i]);
            const float stepRun = body.isKinematic() ? 0.0f : body.velocity().z * Step;
            // Pair order along z follows the nearer end of the deeper of the two colliders.
            const float nearEnd = into.min.z - 0.2f + 0.3f * static_cast<float>(i);
            const Engine::Vector3 from = moved.position();
            const float x = from.x + (into.min.x + into.max.x - own.min.x - own.max.x) * 0.5f;
            moved.SetPosition({x, from.y, from.z + nearEnd - own.min.z - stepRun});
        }
        runtime.Frame(Step);
    }

    // A body of no particular kind, resting at `position` until a test moves it.
    static json Crate(const Engine::Vector3& position) {
        return {{"name", "Crate"},
                {"position", Vector(position)},
                {"components",
                 {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                  {{"type", "BoxCollider"}}}}};
    }

    // Clip names the sound manager played, in order.
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> clips;
        for (const auto& entry : audio->Only(Engine::RecordingAudioBackend::Action::PlayOneShot))
            clips.push_back(entry.clip);
        return clips;
    }
    // The level events sent to the attribution service, by name, in order.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        for (const Engine::AnalyticsEvent& event : analytics->events())
            if (event.service == "attribution")
                names.push_back(event.name);
        return names;
    }
    // The value of parameter `name` in the last event of `service` that has it.
    Engine::AnalyticsParameter::Value LastParameter(const std::string& service,
                                                    const std::string& name) const {
        const auto& events = analytics->events();
        for (auto event = events.rbegin(); event != events.rend(); ++event)
            if (event->service == service)
                for (const Engine::AnalyticsParameter& parameter : event->parameters)
                    if (parameter.name == name)
                        return parameter.value;
        ADD_FAILURE() << "no " << service << " event with " << name;
        return std::string();
    }
    // How many objects of the active scene carry a T.
    template <typename T>
    int Count() {
        int count = 0;
        runtime.activeScene().ForEachObject(
            [&](Engine::GameObject& object) {
                count += object.GetComponent<T>() != nullptr ? 1 : 0;
                return true;
            },
            false);
        return count;
    }

    Engine::RecordingAudioBackend* audio = nullptr;
    std::shared_ptr<Engine::MemoryAnalyticsSink> analytics;

private:
    // The menus with every widget their checks ask for, and the runner's effects.
    static std::vector<std::pair<std::string, json>> StandardTemplates() {
        const auto widget = [](const char* name, const char* type) {
            return json{{"name", name}, {"components", {{{"type", type}}}}};
        };
        const auto button = [](const char* name, const char* method, bool active) {
            return json{{"name", name},
                        {"active", active},
                        {"components",
                         {{{"type", "Button"},
                           {"fields",
                            {{"onClick", {{{"target", {{"object", "LoseMenu"}}}, {"method", method}}}}}}}}}};
        };
        const json mainMenu = {{"name", "MainMenu"},
                               {"components",
                                {{{"type", "MainMenu"},
                                  {"fields",
                                   {{"moveSpeed", {{"object", "MainMenu/MoveSpeed"}}},
                                    {"levelText", {{"object", "MainMenu/LevelText"}}},
                                    {"speedBarPointer", {{"object", "MainMenu/SpeedBar"}}},
                                    {"progressBar", {{"object", "MainMenu/ProgressBar"}}}}}}}},
                               {"children",
                                {widget("MoveSpeed", "Text"), widget("LevelText", "RichText"),
                                 widget("SpeedBar", "Image"), widget("ProgressBar", "Image")}}};
        const json loseMenu = {{"name", "LoseMenu"},
                               {"components",
                                {{{"type", "LoseMenu"},
                                  {"fields",
                                   {{"scoreText", {{"object", "LoseMenu/ScoreText"}}},
                                    {"retryButton", {{"object", "LoseMenu/RetryButton"}}},
                                    {"skipButton", {{"object", "LoseMenu/SkipButton"}}},
                                    {"networkErrorText", {{"object", "LoseMenu/NetworkErrorText"}}}}}}}},
                               {"children",
                                {widget("ScoreText", "RichText"),
                                 button("RetryButton", "Retry", false),
                                 {{"name", "SkipButton"}, {"components", {{{"type", "Button"}}}}},
                                 widget("NetworkErrorText", "Text")}}};
        return {{"Menus/MainMenu.json", mainMenu},
                {"Menus/LoseMenu.json", loseMenu},
                {"Effects/Boost.json", {{"name", "BoostEffect"}}},
                {"Effects/DeBoost.json", {{"name", "DeBoostEffect"}}}};
    }

    // A tenth of a second of silence at 8 kHz, 16-bit mono: the clips' sound is never heard.
    static std::string SilentWav() {
        constexpr std::uint32_t samples = 800;
        std::string wav;
        const auto put = [&wav](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        wav += "RIFF";
        put(36 + samples * 2, 4);
        wav += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(8000, 4);
        put(16000, 4);
        put(2, 2);
        put(16, 2);
        wav += "data";
        put(samples * 2, 4);
        wav.append(samples * 2, '\0');
        return wav;
    }

    json RunnerFields() const {
        json fields = {{"runnerAnimation", {{"object", "Runner"}}},
                       {"curve", json::array({{{"time", 0}, {"value", 1}}})},
                       {"boostParticle", {{"asset", "Effects/Boost.json"}}},
                       {"deBoostParticle", {{"asset", "Effects/DeBoost.json"}}}};
        fields.merge_patch(runnerFields);
        return fields;
    }

    json StandardObjects() const {
        json sounds = json::array();
        for (const char* key : SoundKeys)
            sounds.push_back({{"key", key}, {"clip", {{{"asset", std::string("Sounds/") + key + ".wav"}}}}});
        return json::array({
            {{"name", "SoundManager"},
             {"components",
              {{{"type", "AudioSource"}}, {{"type", "SoundManager"}, {"fields", {{"sounds", sounds}}}}}}},
            {{"name", "LevelManager"},
             {"components",
              {{{"type", "LevelManager"},
                {"fields",
                 {{"mainMenuPrefab", {{"asset", "Menus/MainMenu.json"}}},
                  {"loseMenuPrefab", {{"asset", "Menus/LoseMenu.json"}}}}}}}}},
            {{"name", "Runner"},
             {"layer", 6},
             {"components",
              {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
               {{"type", "CapsuleCollider"}},
               {{"type", "Animator"}},
               {{"type", "RunnerAnimation"},
                {"fields",
                 {{"animator", {{"object", "Runner"}}}, {"playerController", {{"object", "Runner"}}}}}},
               {{"type", "PlayerController"}, {"fields", RunnerFields()}}}}},
            {{"name", "Chaser"},
             {"layer", 10},
             {"position", {0, 0, -25}},
             {"components",
              {{{"type", "Animator"}},
               {{"type", "CapsuleCollider"}},
               {{"type", "FollowerAI"},
                {"fields",
                 {{"animator", {{"object", "Chaser"}}}, {"preLevelEmoji", {{"object", "Chaser/Emoji"}}}}}}}},
             {"children", {{{"name", "Emoji"}, {"active", false}, {"position", {0, 4, 0}}}}}},
            {{"name", "FinishLine"},
             {"position", {0, 0, FinishZ}},
             {"components", {{{"type", "FinishLine"}}}}},
            {{"name", "Camera"},
             {"position", {0, 6, -12}},
             {"components",
              {{{"type", "CameraFollower"},
                {"fields", {{"offset", {0, 6, -12}}, {"speed", 5}, {"preLevelOffset", {0, 3, 10}}}}}}}},
        });
    }
};

} // namespace LevelTest
