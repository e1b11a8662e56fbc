// A level with one spanker 150 units ahead and 8 to the runner's right, far enough that neither she
// nor a race opponent reaches it by themselves. Its one child volume, tagged as a test chooses, has
// a relay whose trigger hooks the test calls; its animator plays a spank clip whose events call the
// spanker by name; bodies are moved against its own body for the physics step to find the contacts.
// The runner's spank target rides on her body, and the spanker may be aimed at a race opponent.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Log.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/IkTypes.h"
#include "game/Core/ChildTrigger.h"
#include "game/Spanker/Data.h"
#include "game/Spanker/Spanker.h"
#include "tests/game/AI/Race/RaceFixture.h"
#include "tests/game/Managers/LevelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace SpankerTest {

using Engine::Vector3;
using LevelTest::json;
using LevelTest::Step;
using Quenwick::Velmora::Spanker::Data;
using Quenwick::Velmora::Spanker::Spanker;

inline const Vector3 SpankerPosition{8.0f, 0.0f, 150.0f};
// The spanker's own turn, which its body returns to after a spank.
inline constexpr float SpankerYaw = 20.0f;
inline const Vector3 ShapeOffset{0.0f, 1.0f, 0.0f};
inline const Vector3 RunnerSpankTargetOffset{0.0f, 1.0f, -0.5f};
// Clip seconds into the spank at which the hand meets the target and lets go.
inline constexpr float ContactTime = 0.15f;
inline constexpr float ReleaseTime = 0.45f;

struct SpankerSetup {
    // The child volume's parameter.
    std::string volumeTag = "Right";
    // The spanker's testAI is the race opponent "Opponent".
    bool aimedAtOpponent = false;
    bool runnerHasSpankTarget = true;
};

class SpankerLevel : public LevelTest::Level {
public:
    explicit SpankerLevel(const SpankerSetup& setup = {}) {
        Engine::RegisterIkTypes(runtime.types());
        Engine::RegisterSplineTypes(runtime.types());
        ragDoll = &AddTemplate("Spanker/RagDoll.json", {{"name", "SpankerRagDoll"}});
        hitParticle = &AddTemplate("Spanker/SpankHit.json", {{"name", "SpankHit"}});
        data = &AddData();
        AddSpankController();
        json extra = json::array({SpankerDescription(setup), Crate({-8.0f, 0.0f, -50.0f})});
        if (setup.runnerHasSpankTarget) {
            runnerFields = {{"spankTarget", {{"object", "RunnerSpankTarget"}}}};
            extra.push_back(
                {{"name", "RunnerSpankTarget"}, {"position", LevelTest::Vector(RunnerSpankTargetOffset)}});
        }
        if (setup.aimedAtOpponent) {
            extra.push_back(RaceTest::OpponentTrackDescription({}));
            extra.push_back(RaceTest::OpponentDescription({}));
        }
        BuildLevel(extra);
        if (setup.runnerHasSpankTarget)
            Object("RunnerSpankTarget").transform().SetParent(&runnerTransform(), true);
        spanker = &Get<Spanker>("Spanker");
        animator = &Get<Engine::Animator>("Spanker");
        ik = &Get<Engine::FullBodyBipedIK>("Spanker");
        shape = &Object("Spanker/Shape").transform();
        body = &Get<Engine::Collider>("Spanker");
        hub().OnPlayerUnbalanced += Engine::Delegate<>::Callable([this] { ++unbalances; });
        runtime.log().AddSink(log);
        runtime.Frame(Step);
    }

    void EnterVolume(const std::string& by) { Volume().OnTriggerEnter(Get<Engine::Collider>(by)); }
    void LeaveVolume(const std::string& by) { Volume().OnTriggerExit(Get<Engine::Collider>(by)); }
    // The runner passes through the volume, leaving it `seconds` after she entered.
    void PassThrough(float seconds) {
        EnterVolume("Runner");
        Run(seconds);
        LeaveVolume("Runner");
    }
    // The bodies of `by` touch the spanker's body in one physics step, their contacts in this order.
    void Touch(const std::vector<std::string>& by) { Bump(*body, by); }

    // Frames of one physics step until `done`, at most `seconds`; the seconds that passed.
    template <typename Done>
    float RunUntil(float seconds, Done done) {
        float passed = 0.0f;
        while (!done() && passed < seconds - Step / 2) {
            runtime.Frame(Step);
            passed += Step;
        }
        return passed;
    }

    // The body's yaw in -180..180 degrees.
    float ShapeYaw() const { return Engine::Math::DeltaAngle(0.0f, shape->eulerAngles().y); }
    int RunnerTrigger(const char* name) { return Get<Engine::Animator>("Runner").TriggerCount(name); }
    Engine::Transform& RunnerSpankTarget() { return Object("Runner/RunnerSpankTarget").transform(); }

    // The spanker's object "Spanker" as a scene file describes it.
    static json SpankerDescription(const SpankerSetup& setup) {
        json fields = {{"data", {{"asset", "Spanker/Data.json"}}},
                       {"fullBodyBipedIK", {{"object", "Spanker"}}},
                       {"spankerAnimator", {{"object", "Spanker"}}},
                       {"shape", {{"object", "Spanker/Shape"}}}};
        if (setup.aimedAtOpponent)
            fields["testAI"] = {{"object", "Opponent"}};
        return {{"name", "Spanker"},
                {"layer", 11},
                {"position", LevelTest::Vector(SpankerPosition)},
                {"rotation", {0, SpankerYaw, 0}},
                {"components",
                 {{{"type", "BoxCollider"}},
                  {{"type", "Animator"}, {"fields", {{"controller", {{"asset", "Animators/Spanker.json"}}}}}},
                  {{"type", "FullBodyBipedIK"}},
                  {{"type", "Spanker"}, {"fields", fields}}}},
                {"children",
                 {{{"name", "Shape"}, {"position", LevelTest::Vector(ShapeOffset)}},
                  {{"name", "Volume"},
                   {"position", {0, 0, -5}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                     {{"type", "ChildTrigger"}, {"fields", {{"customParameter", setup.volumeTag}}}}}}}}}};
    }

    Engine::Template* ragDoll = nullptr;
    Engine::Template* hitParticle = nullptr;
    Data* data = nullptr;
    Spanker* spanker = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::FullBodyBipedIK* ik = nullptr;
    Engine::Transform* shape = nullptr;
    Engine::Collider* body = nullptr;
    int unbalances = 0;
    std::shared_ptr<Engine::CaptureSink> log = std::make_shared<Engine::CaptureSink>();

private:
    Quenwick::Velmora::Core::ChildTrigger::ChildTrigger& Volume() {
        return Get<Quenwick::Velmora::Core::ChildTrigger::ChildTrigger>("Spanker/Volume");
    }

    // The shared data asset, read from its designer fields as a data asset file is.
    Data& AddData() {
        const Engine::AssetType& type = *runtime.types().FindAsset("Spanker.Data");
        std::unique_ptr<Engine::DataAsset> made = type.create();
        std::vector<std::string> errors;
        const std::string file = "Spanker/Data.json";
        Engine::ReadContext context{file, assets, errors, nullptr, nullptr, {}};
        const Engine::JsonDocument fields =
            Parse(json{{"ragDollPrefab", {{"asset", "Spanker/RagDoll.json"}}},
                       {"spankParticle", {{"asset", "Spanker/SpankHit.json"}}},
                       {"spankBoost", 1.5}});
        Engine::JsonFieldReader::ReadFields(fields.root(), type.fields, made.get(), context);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return static_cast<Data&>(assets.Add(file, std::move(made)));
    }

    void AddSpankController() {
        auto controller = std::make_unique<Engine::AnimatorController>();
        Engine::AnimatorController::Clip idle;
        idle.name = "Idle";
        idle.loop = true;
        controller->AddClip(idle);
        Engine::AnimatorController::Clip spank;
        spank.name = spank.trigger = "Spank";
        spank.duration = 0.6f;
        spank.events = {LevelTest::ClipEvent(ContactTime, "SpankToPlayer"),
                        LevelTest::ClipEvent(ReleaseTime, "DisableSpanking")};
        controller->AddClip(spank);
        controller->SetDefaultClip("Idle");
        assets.Add("Animators/Spanker.json", std::move(controller));
    }
};

} // namespace SpankerTest
