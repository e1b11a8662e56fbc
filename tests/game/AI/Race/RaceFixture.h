// A level with one race opponent beside the runner's lane: the opponent on a straight spline along
// +z at x = 3, with its body, bump volume, animator, two wobbling body parts and a spank target, as a
// race scene describes it. The finish line of the shared level stands at z = 300.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineTypes.h"
#include "game/AI/AIController.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "tests/game/Managers/LevelFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace RaceTest {

using Engine::Vector3;
using LevelTest::json;
using LevelTest::Near;
using LevelTest::Step;
using Quenwick::Velmor::Environment::PostLevel::FinishLine;

inline constexpr float SpankForce = 30.0f;
inline const Vector3 SpankedPose{0.0f, 0.0f, 120.0f};
inline const char* const WobblingParts[] = {"Opponent/LeftCheek", "Opponent/RightCheek"};

struct Opponent {
    // Its object's name; its spline is the object named this + "Track".
    std::string name = "Opponent";
    // Where its spline begins, and so where it starts.
    Vector3 start{3.0f, 0.0f, 50.0f};
    // The follower's starting speed, which the opponent takes as its own.
    float followSpeed = 25.0f;
    bool isIdle = false;
    // The finish trigger takes opponents on the AI layer only; a spank moves them there too.
    int layer = 0;
};

// An opponent that starts 10 units before the finish line, so that a run-out is short.
inline Opponent NearTheFinish() {
    Opponent opponent;
    opponent.start.z = 290.0f;
    return opponent;
}

inline Opponent WithStartSpeed(float followSpeed) {
    Opponent opponent;
    opponent.followSpeed = followSpeed;
    return opponent;
}

inline Opponent MarkedIdle(bool isIdle) {
    Opponent opponent;
    opponent.isIdle = isIdle;
    return opponent;
}

// The straight spline the opponent follows, 400 units along +z from its start.
inline json OpponentTrackDescription(const Opponent& opponent) {
    return {
        {"name", opponent.name + "Track"},
        {"components",
         {{{"type", "SplineComputer"},
           {"fields",
            {{"points", json::array({LevelTest::Vector(opponent.start),
                                     LevelTest::Vector(opponent.start + Vector3(0.0f, 0.0f, 400.0f))})}}}}}}};
}

// The opponent's object, following its track; WobblingParts names its wobbling parts under the
// default name.
inline json OpponentDescription(const Opponent& opponent) {
    const json kinematicPart = {
        {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}};
    const auto own = [&opponent](const std::string& child) {
        return json{{"object", child.empty() ? opponent.name : opponent.name + "/" + child}};
    };
    return {{"name", opponent.name},
            {"layer", opponent.layer},
            {"position", LevelTest::Vector(opponent.start)},
            {"components",
             {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
              {{"type", "CapsuleCollider"}, {"fields", {{"isTrigger", true}}}},
              {{"type", "SplineFollower"},
               {"fields",
                {{"spline", {{"object", opponent.name + "Track"}}}, {"followSpeed", opponent.followSpeed}}}},
              {{"type", "Animator"}},
              {{"type", "AIAnimator"},
               {"fields",
                {{"animator", own("")},
                 {"aiController", own("")},
                 {"assRigidbodies", json::array({own("LeftCheek"), own("RightCheek")})},
                 {"spankForce", SpankForce},
                 {"isIdle", opponent.isIdle}}}},
              {{"type", "AIController"},
               {"fields",
                {{"defaultSpeed", 25}, {"spankTarget", own("SpankTarget")}, {"aiAnimator", own("")}}}}}},
            {"children",
             {{{"name", "LeftCheek"}, {"position", {-0.2, 1, -0.3}}, {"components", kinematicPart}},
              {{"name", "RightCheek"}, {"position", {0.2, 1, -0.3}}, {"components", kinematicPart}},
              {{"name", "SpankTarget"}, {"position", {0, 1, -0.5}}}}}};
}

// Degrees between two rotations.
inline float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    const float cosine = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2.0f * std::acos(cosine) * Engine::Math::Rad2Deg;
}

class RaceLevel : public LevelTest::Level {
public:
    explicit RaceLevel(const Opponent& opponent = {}) {
        Engine::RegisterSplineTypes(runtime.types());
        BuildLevel(json::array({OpponentTrackDescription(opponent), OpponentDescription(opponent)}));
    }

    AIController& opponent() { return Get<AIController>("Opponent"); }
    Engine::GameObject& opponentObject() { return Object("Opponent"); }
    Engine::Transform& opponentTransform() { return Object("Opponent").transform(); }
    Engine::SplineFollower& follower() { return Get<Engine::SplineFollower>("Opponent"); }
    Engine::Animator& opponentAnimator() { return Get<Engine::Animator>("Opponent"); }
    FinishLine& finishLine() { return Get<FinishLine>("FinishLine"); }

    // The runner's collider enters the opponent's bump volume.
    void Bump() { Enter<AIController>("Opponent", "Runner"); }
    // As the finish line ranks the opponent, with the opponent's own object as the crossing one.
    void Rank(int rank) { opponent().ReachPostLevel(finishLine(), rank, opponentObject()); }

    // Degrees between a body part's local rotation and the spanked pose, now and at most over the
    // next `seconds`.
    float OffPose(const char* part) {
        return AngleBetween(Object(part).transform().localRotation(), Engine::Math::Euler(SpankedPose));
    }
    float WobbleOver(const char* part, float seconds) {
        float largest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) {
            runtime.Frame(Step);
            largest = std::max(largest, OffPose(part));
        }
        return largest;
    }
};

} // namespace RaceTest
