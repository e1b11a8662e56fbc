// The runner's level: the shared level's services and assets, with the runner described in full
// (body, collider, animator, animation, effects and their particles, spank target, gain curve), the
// sound manager, the level manager with its hub, the camera rig for the intro and the finish line
// ahead; no chaser, so that hits never end the run. The pointer is moved by hand, and what the
// runner and the hub raise is kept with the time at which it happened.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/GameEvents.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"
#include "game/Player/PlayerEffect.h"
#include "game/Player/RunnerAnimation.h"
#include "tests/game/Managers/LevelFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RunnerTest {

using Engine::Vector3;
using LevelTest::json;
using LevelTest::Step;
using Quenwick::Velmor::Environment::PostLevel::FinishLine;
using Quenwick::Velmora::Managers::GameEvents;
using Quenwick::Velmora::Managers::LevelManager;
using Quenwick::Velmora::Player::PlayerController;
using Quenwick::Velmora::Player::PlayerEffect;
using Quenwick::Velmora::Player::RunnerAnimation;

inline constexpr float ScreenWidth = 1080.0f;
// Pixels of drag that move the steering target one unit with gain 1 and the default sensitivity.
inline constexpr float PixelsPerUnit = ScreenWidth / 32.0f;
inline constexpr float JumpSeconds = 1.0f;
inline constexpr float JumpLength = 20.0f;
inline constexpr float JumpHeight = 3.0f;
inline constexpr float SpankForce = 30.0f;
inline constexpr float TurnedBoostYaw = 90.0f;

// A gain curve of one key: the same gain for every displacement.
inline json ConstantCurve(float gain) {
    return json::array({{{"time", 0}, {"value", gain}}});
}

// One thing that happened, by name, with the scaled time at which it happened.
struct Heard {
    std::string name;
    float time;
};

class RunnerLevel : public LevelTest::Level {
public:
    // With `playIntro` the level's 3-second intro has run and she has control when this returns.
    explicit RunnerLevel(const json& curve = ConstantCurve(1.0f), bool playIntro = true) {
        Engine::RegisterParticleTypes(runtime.types());
        runtime.input().SetSource(pointer);
        // Turned, so that a copy can be told to keep the template's own rotation.
        AddTemplate("Effects/TurnedBoost.json",
                    {{"name", "BoostEffect"}, {"rotation", {0, TurnedBoostYaw, 0}}});
        Build(json::array({SoundDescription(), LevelDescription(), CameraDescription(), FinishDescription(),
                           RunnerDescription(curve)}));
        runner = &Get<PlayerController>("Runner");
        animation = &Get<RunnerAnimation>("Runner");
        animator = &Get<Engine::Animator>("Runner");
        body = &Get<Engine::Rigidbody>("Runner");
        finishLine = &Get<FinishLine>("FinishLine");
        hub = LevelManager::GameEvents();
        Listen();
        if (playIntro) {
            Run(3.02f);
            EXPECT_TRUE(runner->CanControl());
        }
    }

    // A press at `fromX` pixels in one frame, then the pointer held at `toX` from the next frame on.
    void Drag(float fromX, float toX) {
        pointer->Press({fromX, 500.0f});
        runtime.Frame(Step);
        pointer->MoveTo({toX, 500.0f});
    }
    // Boosts `count` times, one physics step apart.
    void Boosts(int count) {
        for (int i = 0; i < count; ++i) {
            runner->Boost();
            runtime.Frame(Step);
        }
    }
    // Runs until she is back at the normal speed, which she reaches within 8 s from any stage.
    void RunToNormalSpeed() {
        for (int i = 0; i < 400 && runner->Speed() != 30.0f; ++i)
            runtime.Frame(Step);
    }
    // A frame without physics steps: the every-frame work runs, nothing moves.
    void StillFrame() { runtime.Frame(0.0f); }
    // An object at world x `x`, level with her, to hit or push her with.
    Engine::Transform& Hitter(float x) {
        Engine::Transform& hitter = runtime.CreateObject("Hitter").transform();
        hitter.SetPosition(Position() + Vector3(x - Position().x, 0.0f, 0.0f));
        return hitter;
    }

    Engine::Transform& transform() const { return runner->transform(); }
    Vector3 Position() const { return transform().position(); }
    // Yaw in -180..180 degrees; positive turns her towards +x.
    float Yaw() const { return Engine::Math::DeltaAngle(0.0f, transform().eulerAngles().y); }
    float Now() { return runtime.time().time(); }

    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == name; }));
    }
    // The names heard from entry `from` on, in order.
    std::vector<std::string> HeardSince(std::size_t from) const {
        std::vector<std::string> names;
        for (std::size_t i = from; i < heard.size(); ++i)
            names.push_back(heard[i].name);
        return names;
    }
    // When `name` was first heard after `since` seconds, or -1.
    float FirstTime(const std::string& name, float since) const {
        for (const Heard& h : heard)
            if (h.name == name && h.time > since)
                return h.time;
        return -1.0f;
    }
    int Played(const std::string& clip) const {
        const std::vector<std::string> played = SoundsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    // The copies of a particle template under her, by the template's root name.
    std::vector<Engine::GameObject*> Spawned(const std::string& name) const {
        std::vector<Engine::GameObject*> copies;
        for (std::size_t i = 0; i < runner->gameObject().childCount(); ++i)
            if (Engine::GameObject& child = runner->gameObject().GetChild(i); child.name() == name)
                copies.push_back(&child);
        return copies;
    }
    Engine::ParticleSystem& Particle(const std::string& child) {
        return Get<Engine::ParticleSystem>("Runner/" + child);
    }
    float WalkingRate() { return Particle("WalkingDust").emission().rateOverTime; }

    std::shared_ptr<Engine::ManualInput> pointer = std::make_shared<Engine::ManualInput>();
    PlayerController* runner = nullptr;
    RunnerAnimation* animation = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Rigidbody* body = nullptr;
    FinishLine* finishLine = nullptr;
    GameEvents* hub = nullptr;
    std::vector<Heard> heard;
    std::vector<float> progress;

private:
    static json SoundDescription() {
        json sounds = json::array();
        for (const char* key : {"death", "yay"})
            sounds.push_back({{"key", key}, {"clip", {{{"asset", std::string("Sounds/") + key + ".wav"}}}}});
        return {{"name", "SoundManager"},
                {"components",
                 {{{"type", "AudioSource"}}, {{"type", "SoundManager"}, {"fields", {{"sounds", sounds}}}}}}};
    }

    static json LevelDescription() {
        return {{"name", "LevelManager"},
                {"components",
                 {{{"type", "LevelManager"},
                   {"fields",
                    {{"mainMenuPrefab", {{"asset", "Menus/MainMenu.json"}}},
                     {"loseMenuPrefab", {{"asset", "Menus/LoseMenu.json"}}}}}}}}};
    }

    static json CameraDescription() {
        return {{"name", "Camera"},
                {"position", {0, 6, -12}},
                {"components",
                 {{{"type", "CameraFollower"},
                   {"fields", {{"offset", {0, 6, -12}}, {"speed", 5}, {"preLevelOffset", {0, 3, 10}}}}}}}};
    }

    static json FinishDescription() {
        return {{"name", "FinishLine"},
                {"position", {0, 0, FinishZ}},
                {"components", {{{"type", "FinishLine"}}}}};
    }

    static json RunnerDescription(const json& curve) {
        const json self = {{"object", "Runner"}};
        return {{"name", "Runner"},
                {"layer", 6},
                {"components",
                 {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
                  {{"type", "CapsuleCollider"}},
                  {{"type", "Animator"}},
                  {{"type", "PlayerController"},
                   {"fields",
                    {{"runnerAnimation", self},
                     {"spankTarget", {{"object", "Runner/SpankTarget"}}},
                     {"curve", curve},
                     {"boostParticle", {{"asset", "Effects/TurnedBoost.json"}}},
                     {"deBoostParticle", {{"asset", "Effects/DeBoost.json"}}}}}},
                  {{"type", "RunnerAnimation"},
                   {"fields",
                    {{"animator", self},
                     {"playerController", self},
                     {"jumpSpeed", JumpSeconds},
                     {"jumpLength", JumpLength},
                     {"jumpHeight", JumpHeight},
                     {"assRigidbodies", {{{"object", "Runner/Ass"}}}},
                     {"spankForce", SpankForce}}}},
                  {{"type", "PlayerEffect"},
                   {"fields",
                    {{"walkingParticle", {{"object", "Runner/WalkingDust"}}},
                     {"dustParticle", {{"object", "Runner/Dust"}}},
                     {"boostWindParticle", {{"object", "Runner/Wind"}}},
                     {"fireBoostParticle", {{"object", "Runner/Fire"}}}}}}}},
                {"children",
                 {{{"name", "SpankTarget"}, {"position", {0, 1, -0.3}}},
                  {{"name", "Ass"},
                   {"components",
                    {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}}}},
                  {{"name", "WalkingDust"}, {"components", {{{"type", "ParticleSystem"}}}}},
                  {{"name", "Dust"},
                   {"components",
                    {{{"type", "ParticleSystem"},
                      {"fields", {{"playOnAwake", false}, {"loop", false}, {"duration", 0.1}}}}}}},
                  {{"name", "Wind"}, {"active", false}, {"components", {{{"type", "ParticleSystem"}}}}},
                  {{"name", "Fire"}, {"active", false}}}}};
    }

    void Hear(Engine::Event<>& event, std::string name) {
        event += Engine::Delegate<>::Callable([this, name] { heard.push_back({name, Now()}); });
    }

    void Listen() {
        Hear(runner->OnJump, "jump");
        Hear(runner->OnLand, "land");
        Hear(runner->OnMaxSpeed, "max");
        Hear(runner->OnHighSpeed, "high");
        Hear(runner->OnNormalSpeed, "normal");
        Hear(hub->OnPlayerUnbalanced, "unbalanced");
        Hear(hub->OnPlayerBoosted, "boosted");
        runner->OnprogressChanged +=
            Engine::Delegate<float>::Callable([this](float p) { progress.push_back(p); });
    }
};

// Something a test does to the level: a set-up, a change, an ending.
using LevelAction = std::function<void(RunnerLevel&)>;

} // namespace RunnerTest
