// A level with a side obstacle on each side of the runner's path, a mud patch that would push far if
// it pushed at all, and a jump trigger, plus the chaser's and an opponent's colliders to use them up.
// The elements are entered the way trigger delivery enters them, at the moment a test chooses.
#pragma once

#include "game/Obstacles/JumpTrigger.h"
#include "game/Obstacles/Mud.h"
#include "game/Obstacles/Obstacle.h"
#include "tests/game/Managers/LevelFixture.h"

namespace ObstacleTest {

using LevelTest::json;
using Quenwick::Velmora::Obstacles::Mud;
using Quenwick::Velmora::Obstacles::Obstacle;

class ObstacleLevel : public LevelTest::Level {
public:
    ObstacleLevel() {
        BuildLevel(json::array({
            Element("RightObstacle", 3, {{"type", "Obstacle"}, {"fields", {{"playerMoveToSideAmount", 2}}}}),
            Element("LeftObstacle", -3, {{"type", "Obstacle"}}),
            Element("Mud", 0, {{"type", "Mud"}, {"fields", {{"playerMoveToSideAmount", 5}}}}),
            Element("Jump", 0, {{"type", "JumpTrigger"}}),
            {{"name", "Opponent"},
             {"layer", 13},
             {"position", {20, 0, 0}},
             {"components", {{{"type", "SphereCollider"}}}}},
        }));
        runtime.Frame(LevelTest::Step);
    }

    int Unbalances() { return manager().CurrentStatistics().negativeActionsCount; }
    int RunnerTrigger(const char* name) { return Get<Engine::Animator>("Runner").TriggerCount(name); }
    float RunnerX() { return runnerTransform().position().x; }

private:
    static json Element(const std::string& name, float x, const json& component) {
        return {{"name", name},
                {"position", {x, 0, 150}},
                {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}, component}}};
    }
};

} // namespace ObstacleTest
