// Levels for the scenery that reacts to the runner, each with just its piece 150 units ahead, far
// enough that she never reaches it by herself. The tests call the pieces' trigger hooks and the
// rope's contact hook themselves; the human obstacle's contacts come from the physics step, with
// bodies moved against it. The splasher's body plays a real splash clip whose events call the splash
// component by name.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/Contact.h"
#include "game/Core/ChildTrigger.h"
#include "game/Obstacles/HumanObstacle.h"
#include "game/Obstacles/Rope.h"
#include "game/Obstacles/RopeHolder.h"
#include "game/Obstacles/WaterSplasher.h"
#include "tests/game/Managers/LevelFixture.h"

#include <memory>
#include <string>

namespace SceneryTest {

using LevelTest::json;
using Quenwick::Velmora::Obstacles::HumanObstacle;
using Quenwick::Velmora::Obstacles::Rope;
using Quenwick::Velmora::Obstacles::RopeHolder;
using Quenwick::Velmora::Obstacles::WaterSplasher;

// Clip seconds into the splash at which the water leaves and reaches her.
inline constexpr float EffectTime = 0.2f;
inline constexpr float SplashTime = 0.6f;

class SceneryLevel : public LevelTest::Level {
public:
    // Builds the standard level with `scenery`, an opponent's collider to touch things with, and
    // runs its first frame.
    void BuildWith(const json& scenery) {
        json objects = scenery;
        objects.push_back(
            {{"name", "Opponent"}, {"layer", 13}, {"components", {{{"type", "SphereCollider"}}}}});
        BuildLevel(objects);
        hub().OnPlayerUnbalanced += Engine::Delegate<>::Callable([this] { ++unbalances; });
        runtime.Frame(LevelTest::Step);
    }

    // Calls `target`'s contact hook as if the collider of object `by` had begun to touch its own
    // collider, which is found even once `target` has been destroyed.
    void Touch(Engine::Component& target, const std::string& by) {
        Engine::Collider& other = Get<Engine::Collider>(by);
        for (const auto& component : target.gameObject().components())
            if (auto* own = dynamic_cast<Engine::Collider*>(component.get())) {
                target.OnContactBegin(
                    Engine::Contact{other, *own, target.transform().position(), {0, 0, 1}, {}});
                return;
            }
        ADD_FAILURE() << target.gameObject().name() << " has no collider";
    }

    int RunnerTrigger(const char* name) { return Get<Engine::Animator>("Runner").TriggerCount(name); }

    int unbalances = 0;

protected:
    static json Trigger() { return {{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}; }
};

// A splasher 4 units to her right: one child volume, and an animated body with the splash clip.
class SplasherLevel : public SceneryLevel {
public:
    SplasherLevel() {
        Engine::RegisterParticleTypes(runtime.types());
        AddSplashController();
        BuildWith(json::array({SplasherDescription()}));
        body = &Get<Engine::Animator>("Splasher/Body");
        water = &Get<Engine::ParticleSystem>("Splasher/Body/Water");
    }

    void EnterVolume(const std::string& by) {
        Get<Quenwick::Velmora::Core::ChildTrigger::ChildTrigger>("Splasher/Volume")
            .OnTriggerEnter(Get<Engine::Collider>(by));
    }

    Engine::Animator* body = nullptr;
    Engine::ParticleSystem* water = nullptr;

private:
    void AddSplashController() {
        auto controller = std::make_unique<Engine::AnimatorController>();
        Engine::AnimatorController::Clip idle;
        idle.name = "Idle";
        idle.loop = true;
        controller->AddClip(idle);
        Engine::AnimatorController::Clip splash;
        splash.name = splash.trigger = "Splash";
        splash.events = {LevelTest::ClipEvent(EffectTime, "CreateEffect"),
                         LevelTest::ClipEvent(SplashTime, "OnSplash")};
        controller->AddClip(splash);
        controller->SetDefaultClip("Idle");
        assets.Add("Animators/Splasher.json", std::move(controller));
    }

    static json SplasherDescription() {
        return {
            {"name", "Splasher"},
            {"position", {4, 0, 150}},
            {"components",
             {{{"type", "WaterSplasher"}, {"fields", {{"animator", {{"object", "Splasher/Body"}}}}}}}},
            {"children",
             {{{"name", "Volume"},
               {"position", {0, 0, -10}},
               {"components",
                {Trigger(), {{"type", "ChildTrigger"}, {"fields", {{"customParameter", "Right"}}}}}}},
              {{"name", "Body"},
               {"components",
                {{{"type", "Animator"}, {"fields", {{"controller", {{"asset", "Animators/Splasher.json"}}}}}},
                 {{"type", "Splash"},
                  {"fields",
                   {{"waterSplasher", {{"object", "Splasher"}}},
                    {"splashEffect", {{"object", "Splasher/Body/Water"}}}}}}}},
               {"children",
                {{{"name", "Water"},
                  {"components",
                   {{{"type", "ParticleSystem"},
                     {"fields", {{"playOnAwake", false}, {"loop", false}}}}}}}}}}}}};
    }
};

// A rope across the track 10 units past its holders' volume, held by two characters.
class RopeLevel : public SceneryLevel {
public:
    RopeLevel() {
        BuildWith(json::array({HolderDescription(), RopeDescription()}));
        holder = &Get<RopeHolder>("RopeHolder");
        rope = &Get<Rope>("Rope");
    }

    Engine::Animator& Animator(const std::string& path) { return Get<Engine::Animator>(path); }
    // Releases played by the rope and by each holder.
    std::vector<int> Releases() {
        std::vector<int> counts;
        for (const char* path : AnimatorPaths)
            counts.push_back(Animator(path).TriggerCount("Release"));
        return counts;
    }
    std::vector<bool> Playing() {
        std::vector<bool> enabled;
        for (const char* path : AnimatorPaths)
            enabled.push_back(Animator(path).enabled());
        return enabled;
    }

    static constexpr const char* AnimatorPaths[] = {"Rope", "RopeHolder/LeftHolder",
                                                    "RopeHolder/RightHolder"};
    RopeHolder* holder = nullptr;
    Rope* rope = nullptr;

private:
    static json HolderDescription() {
        const json animated = {{{"type", "Animator"}}};
        return {{"name", "RopeHolder"},
                {"position", {0, 0, 150}},
                {"components",
                 {Trigger(),
                  {{"type", "RopeHolder"},
                   {"fields",
                    {{"stringHoldersAnimator",
                      {{{"object", "RopeHolder/LeftHolder"}}, {{"object", "RopeHolder/RightHolder"}}}},
                     {"stringAnimator", {{"object", "Rope"}}}}}}}},
                {"children",
                 {{{"name", "LeftHolder"}, {"position", {-6, 0, 10}}, {"components", animated}},
                  {{"name", "RightHolder"}, {"position", {6, 0, 10}}, {"components", animated}}}}};
    }

    static json RopeDescription() {
        return {{"name", "Rope"},
                {"position", {0, 1, 160}},
                {"components",
                 {{{"type", "BoxCollider"}},
                  {{"type", "Animator"}},
                  {{"type", "Rope"}, {"fields", {{"ropeHolder", {{"object", "RopeHolder"}}}}}}}}};
    }
};

inline const Engine::Vector3 HumanPosition{0.0f, 0.0f, 150.0f};
inline const Engine::Vector3 HumanShapeOffset{0.0f, 1.0f, 0.0f};
inline constexpr float HumanShapeYaw = 30.0f;

// A figure standing in her path, its visible body turned a little.
class HumanLevel : public SceneryLevel {
public:
    HumanLevel() {
        ragDoll = &AddTemplate("Scenery/HumanRagDoll.json", {{"name", "HumanRagDoll"}});
        BuildWith(json::array({Crate({-8.0f, 0.0f, -50.0f}),
                               {{"name", "Human"},
                                {"position", LevelTest::Vector(HumanPosition)},
                                {"components",
                                 {{{"type", "BoxCollider"}},
                                  {{"type", "HumanObstacle"},
                                   {"fields",
                                    {{"ragDollPrefab", {{"asset", "Scenery/HumanRagDoll.json"}}},
                                     {"shapeTransform", {{"object", "Human/Shape"}}}}}}}},
                                {"children",
                                 {{{"name", "Shape"},
                                   {"position", LevelTest::Vector(HumanShapeOffset)},
                                   {"rotation", {0, HumanShapeYaw, 0}}}}}}}));
        human = &Get<HumanObstacle>("Human");
        body = &Get<Engine::Collider>("Human");
    }

    // The bodies of `by` touch the figure in one physics step, their contacts in this order.
    void Touch(const std::vector<std::string>& by) { Bump(*body, by); }

    Engine::Template* ragDoll = nullptr;
    HumanObstacle* human = nullptr;
    Engine::Collider* body = nullptr;
};

} // namespace SceneryTest
