// A runner stand-in (a plain object that tests move) and the camera rig that follows it.
#pragma once

#include "game/Camera/CameraFollower.h"
#include "tests/game/Managers/LevelFixture.h"

namespace CameraTest {

using LevelTest::json;
using LevelTest::Vector;

inline const Engine::Vector3 Offset{0.0f, 6.0f, -12.0f};
inline const Engine::Vector3 PreLevelOffset{0.0f, 3.0f, 10.0f};

class CameraLevel : public LevelTest::Content {
public:
    explicit CameraLevel(float speed = 5.0f) {
        Build(json::array({
            {{"name", "Runner"}},
            {{"name", "Camera"},
             {"position", Vector(Offset)},
             {"components",
              {{{"type", "CameraFollower"},
                {"fields",
                 {{"offset", Vector(Offset)},
                  {"speed", speed},
                  {"preLevelOffset", Vector(PreLevelOffset)}}}}}}},
        }));
        runner = &Object("Runner").transform();
        camera = &Object("Camera").transform();
        rig = camera->gameObject().GetComponent<Quenwick::Corvane::CameraFollower>();
        rig->SetTarget(runner);
    }

    // Moves the runner by `velocity` (units per second) before each step, as she runs during the intro.
    void RunMoving(float seconds, const Engine::Vector3& velocity) {
        const int frames = static_cast<int>(seconds / LevelTest::Step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runner->SetPosition(runner->position() + velocity * LevelTest::Step);
            runtime.Frame(LevelTest::Step);
        }
    }

    Engine::Transform* runner = nullptr;
    Engine::Transform* camera = nullptr;
    Quenwick::Corvane::CameraFollower* rig = nullptr;
};

} // namespace CameraTest
