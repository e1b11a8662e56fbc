// The shared level with its finish line dressed for the show: a gate volume and two open doors, the
// finish trigger, four men on platforms (each with confetti and a particle system that is not
// confetti), three girls, the slap, two and men points, the win screen, and race opponents that
// crawl towards the line so that a test decides when they cross. The runner carries a walking sound.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/spline/SplineTypes.h"
#include "game/AI/AIController.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Environment/PostLevel/FinishLineTrriger.h"
#include "game/UI/WinMenu.h"
#include "tests/game/Managers/LevelFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace PodiumTest {

using Engine::Vector3;
using LevelTest::json;
using LevelTest::Near;
using LevelTest::Step;
using Quenwick::Velmor::Environment::PostLevel::FinishLine;

constexpr float FinishZ = LevelTest::Level::FinishZ;
// Half of timeToSlap: each walk to the slap point or to the two point.
constexpr float HalfSlap = 1.0f;
constexpr float FirstPlatformHeight = 1.0f;
constexpr float IncreasePlatformHeight = 0.5f;
constexpr float PlatformSeconds = 0.5f;
inline const Vector3 SlapPoint{0.0f, 0.0f, 314.0f};
// 15 units from the stage-2 men point.
inline const Vector3 TwoPoint{-6.0f, 0.0f, 314.0f};
constexpr int GirlCount = 3;

// Where a racer of `stage` walks before her hug: stage 3 lies 13 units from the slap point, one
// second of the first arrival's walk.
inline Vector3 MenPoint(int stage) {
    return {2.0f * static_cast<float>(stage) - 1.0f, 0.0f, 326.0f};
}
// The man of `stage` stands where his platform is.
inline Vector3 ManPosition(int stage) {
    return MenPoint(stage) + Vector3(0.75f, 0.0f, 1.0f);
}

inline std::string Stage(const char* what, int stage) {
    return what + std::to_string(stage);
}

inline json Platform(int stage) {
    const json notLooping = {{"playOnAwake", false}, {"loop", false}};
    return {{"name", Stage("Platform", stage)},
            {"position", LevelTest::Vector(ManPosition(stage))},
            {"children",
             {{{"name", Stage("Man", stage)}, {"components", {{{"type", "Animator"}}}}},
              {{"name", Stage("Confetti", stage)},
               {"layer", FinishLine::ConfettiLayer},
               {"components", {{{"type", "ParticleSystem"}, {"fields", notLooping}}}}},
              {{"name", Stage("Sparkle", stage)},
               {"components", {{{"type", "ParticleSystem"}, {"fields", notLooping}}}}}}}};
}

inline json FinishLineObject() {
    json men = json::array();
    json points = json::array();
    json girls = json::array();
    for (int stage = 0; stage < FinishLine::StageCount; ++stage) {
        men.push_back({{"object", Stage("Platform", stage) + "/" + Stage("Man", stage)}});
        points.push_back({{"object", Stage("MenPoint", stage)}});
    }
    for (int girl = 1; girl <= GirlCount; ++girl)
        girls.push_back({{"object", Stage("Girl", girl)}});
    return {{"name", "FinishLine"},
            {"position", {0, 0, FinishZ}},
            {"components",
             {{{"type", "BoxCollider"},
               {"fields", {{"isTrigger", true}, {"center", {0, 0, -3}}, {"size", {20, 4, 1}}}}},
              {{"type", "FinishLine"},
               {"fields",
                {{"leftDoor", {{"object", "LeftDoor"}}},
                 {"rightDoor", {{"object", "RightDoor"}}},
                 {"winMenu", {{"asset", "Menus/WinMenu.json"}}},
                 {"manAnimators", men},
                 {"girlAnimators", girls},
                 {"slapPoint", {{"object", "SlapPoint"}}},
                 {"twoPoint", {{"object", "TwoPoint"}}},
                 {"timeToSlap", 2 * HalfSlap},
                 {"menPoint", points},
                 {"firstPlatformHeight", FirstPlatformHeight},
                 {"increasePlatformHeight", IncreasePlatformHeight},
                 {"slapAudioSource", {{"object", "SlapSound"}}},
                 {"increasePlatformDuration", PlatformSeconds}}}}}}};
}

// A race opponent at x = 3 that crawls along +z from `z`, on the layer the finish trigger takes.
inline std::vector<json> Opponent(const std::string& name, float z) {
    const json track = {{"name", name + "Track"},
                        {"components",
                         {{{"type", "SplineComputer"},
                           {"fields", {{"points", json::array({{3, 0, z}, {3, 0, z + 400}})}}}}}}};
    const json opponent = {
        {"name", name},
        {"layer", 13},
        {"position", {3, 0, z}},
        {"components",
         {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
          {{"type", "CapsuleCollider"}, {"fields", {{"isTrigger", true}}}},
          {{"type", "SplineFollower"},
           {"fields", {{"spline", {{"object", name + "Track"}}}, {"followSpeed", 1}}}},
          {{"type", "Animator"}},
          {{"type", "AudioSource"},
           {"fields", {{"clip", {{"asset", "Sounds/yay.wav"}}}, {"loop", true}, {"playOnAwake", false}}}},
          {{"type", "AIController"}, {"fields", {{"defaultSpeed", 1}, {"aiAnimator", {{"object", name}}}}}},
          {{"type", "AIAnimator"},
           {"fields", {{"animator", {{"object", name}}}, {"aiController", {{"object", name}}}}}}}}};
    return {track, opponent};
}

// Everything of the show but the finish line itself.
inline json ShowObjects() {
    json objects = json::array();
    objects.push_back({{"name", "LeftDoor"}, {"position", {-3, 0, FinishZ}}, {"rotation", {0, 90, 0}}});
    objects.push_back({{"name", "RightDoor"}, {"position", {3, 0, FinishZ}}, {"rotation", {0, 270, 0}}});
    objects.push_back(
        {{"name", "FinishTrigger"},
         {"position", {0, 0, FinishZ}},
         {"components",
          {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {20, 4, 1}}}}},
           {{"type", "FinishLineTrriger"}, {"fields", {{"finishLine", {{"object", "FinishLine"}}}}}}}}});
    objects.push_back({{"name", "SlapPoint"}, {"position", LevelTest::Vector(SlapPoint)}});
    objects.push_back({{"name", "TwoPoint"}, {"position", LevelTest::Vector(TwoPoint)}});
    objects.push_back(
        {{"name", "SlapSound"},
         {"components",
          {{{"type", "AudioSource"},
            {"fields", {{"clip", {{"asset", "Sounds/spank.wav"}}}, {"playOnAwake", false}}}}}}});
    for (int girl = 1; girl <= GirlCount; ++girl)
        objects.push_back({{"name", Stage("Girl", girl)},
                           {"position", {-2, 0, 306 + 2 * girl}},
                           {"components", {{{"type", "Animator"}}, {{"type", "PostLevelGirl"}}}}});
    for (int stage = 0; stage < FinishLine::StageCount; ++stage) {
        objects.push_back(
            {{"name", Stage("MenPoint", stage)}, {"position", LevelTest::Vector(MenPoint(stage))}});
        objects.push_back(Platform(stage));
    }
    return objects;
}

// The standard objects with the finish line dressed and a walking sound on the runner, then `extra`.
inline json DressedLevel(const json& standard, const json& extra = json::array()) {
    json objects = json::array();
    for (json object : standard) {
        if (object["name"] == "FinishLine")
            object = FinishLineObject();
        if (object["name"] == "Runner")
            object["components"].push_back(
                {{"type", "AudioSource"},
                 {"fields",
                  {{"clip", {{"asset", "Sounds/yay.wav"}}}, {"loop", true}, {"playOnAwake", false}}}});
        objects.push_back(object);
    }
    for (const json& object : ShowObjects())
        objects.push_back(object);
    for (const json& object : extra)
        objects.push_back(object);
    return objects;
}

// The win screen and its coin, with every designer field the screen checks.
inline std::vector<std::pair<std::string, json>> MenuTemplates() {
    const auto widget = [](const char* name, const char* type) {
        return json{{"name", name}, {"components", {{{"type", type}}}}};
    };
    const json winMenu = {
        {"name", "WinMenu"},
        {"components",
         {{{"type", "WinMenu"},
           {"fields",
            {{"scoreText", {{"object", "WinMenu/ScoreText"}}},
             {"levelText", {{"object", "WinMenu/LevelText"}}},
             {"AdText", {{"object", "WinMenu/AdText"}}},
             {"AdFactorText", {{"object", "WinMenu/AdFactorText"}}},
             {"earnedCoinText", {{"object", "WinMenu/EarnedCoinText"}}},
             {"claimButton", {{"object", "WinMenu/ClaimButton"}}},
             {"AdButton", {{"object", "WinMenu/AdButton"}}},
             {"adAnimation", {{"object", "WinMenu/AdOffer"}}},
             {"rankAnimation", {{"object", "WinMenu/AdOffer"}}},
             {"spawnPoint", {{"object", "WinMenu/SpawnPoint"}}},
             {"endPoint", {{"object", "WinMenu/EndPoint"}}},
             {"coinPrefab", {{"asset", "Menus/Coin.json"}}}}}}}},
        {"children",
         {widget("ScoreText", "RichText"),
          widget("LevelText", "RichText"),
          widget("AdText", "RichText"),
          widget("AdFactorText", "Text"),
          widget("EarnedCoinText", "RichText"),
          {{"name", "ClaimButton"},
           {"components",
            {{{"type", "Button"},
              {"fields",
               {{"onClick", {{{"target", {{"object", "WinMenu"}}}, {"method", "ClaimCoins"}}}}}}}}}},
          {{"name", "AdButton"}, {"components", {{{"type", "Button"}}, {{"type", "Animator"}}}}},
          widget("AdOffer", "Animator"),
          {{"name", "SpawnPoint"}, {"position", {540, 900, 0}}},
          {{"name", "EndPoint"}, {"position", {900, 1800, 0}}}}}};
    // The coin first: the screen's template refers to it.
    return {{"Menus/Coin.json", widget("Coin", "Image")}, {"Menus/WinMenu.json", winMenu}};
}

// The shared level with the dressed finish line, built at once; each opponent named in `opponents`
// starts at the z given beside it, and `track` adds root objects of a test's own.
class PodiumLevel : public LevelTest::Level {
public:
    explicit PodiumLevel(const std::vector<std::pair<std::string, float>>& opponents = {},
                         const json& track = json::array()) {
        Engine::RegisterParticleTypes(runtime.types());
        Engine::RegisterSplineTypes(runtime.types());
        for (const auto& [path, description] : MenuTemplates())
            AddTemplate(path, description);
        json extra = track;
        for (const auto& [name, z] : opponents)
            for (const json& object : Opponent(name, z))
                extra.push_back(object);
        Build(DressedLevel(LevelObjects(), extra));
    }

    FinishLine& finishLine() { return Get<FinishLine>("FinishLine"); }
    AIController& opponent(const std::string& name) { return Get<AIController>(name); }
    Engine::Animator& animator(const std::string& path) { return Get<Engine::Animator>(path); }
    Engine::Animator& man(int stage) {
        return animator(Stage("Platform", stage) + "/" + Stage("Man", stage));
    }
    Engine::ParticleSystem& particles(const char* what, int stage) {
        return Get<Engine::ParticleSystem>(Stage("Platform", stage) + "/" + Stage(what, stage));
    }
    Engine::Transform& platform(int stage) { return Object(Stage("Platform", stage)).transform(); }

    // `racer` crosses the finish trigger, as the engine delivers it.
    void Cross(const std::string& racer) { Enter<FinishLineTrriger>("FinishTrigger", racer); }
    // The runner just past the finish trigger, as if she had crossed it running.
    void PutRunnerAtTheLine() { runnerTransform().SetPosition({0.0f, 0.0f, FinishZ + 2.0f}); }
};

} // namespace PodiumTest
