// LevelPlan: a level seen from above, read from its loaded scene: the track and its side limits, and
// every element on it by the kind of its component (gates by mode, cups, jumps, obstacles, mud,
// spankers, fat men, splashers, ropes, humans, figures, rotators, opponents and their splines, the
// crowd, activators, the finish gate and its trigger, the runner and the chaser), each with the
// ground it covers. Whatever the scene holds is read by kind, not by name or place, so a level
// redesigned in content reads the same way. The map draws it; nothing here knows how.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Velmora::App {

class LevelPlan {
public:
    enum class Kind {
        Track,
        PositiveGate,
        NegativeGate,
        Cup,
        Jump,
        Obstacle,
        Mud,
        Spanker,
        FatMan,
        Splasher,
        Rope,
        Human,
        Figure,
        Rotator,
        Opponent,
        Crowd,
        Activator,
        FinishGate,
        FinishTrigger,
        Runner,
        Chaser,
    };
    static constexpr int KindCount = static_cast<int>(Kind::Chaser) + 1;

    // Ground covered, in world x (across the track) and z (along it).
    struct Area {
        Engine::Vector2 min{0.0f};
        Engine::Vector2 max{0.0f};
        // A trigger volume (a gate's, a spanker's reach) rather than the body that is drawn.
        bool volume = false;
    };

    struct Element {
        Kind kind = Kind::Obstacle;
        // The object's path in the scene.
        std::string name;
        // Where its object stands (x, z).
        Engine::Vector2 place{0.0f};
        // Its body's ground (its drawn shapes', or where it has none, its solid colliders') and its
        // trigger volumes.
        std::vector<Area> areas;
    };

    // A curve on the ground, such as an opponent's spline, as points (x, z) a unit or two apart.
    struct Line {
        std::string name;
        std::vector<Engine::Vector2> points;
    };

    // Reads the scene as it stands (loaded, before or during play), its figures dressed in their
    // bodies first, as the front ends dress them before drawing them.
    static LevelPlan Read(Engine::Scene& scene);

    // The name a legend gives a kind ("positive gate").
    static std::string_view KindName(Kind kind);

    std::string scene;
    // The runner's side limits (world x) and where she starts (z); the finish line's z. Without a
    // runner or a finish in the scene they stay as the shipped levels have them.
    float leftLimit = -10.0f;
    float rightLimit = 10.0f;
    float start = 0.0f;
    float finish = 0.0f;
    // The ground covered by everything, in x and z.
    Area extent;
    std::vector<Element> elements;
    std::vector<Line> splines;

    // The elements of one kind, in scene order.
    std::vector<const Element*> Of(Kind kind) const;

private:
    void ReadObject(Engine::GameObject& object);
    void ReadRunnerAndFinish(const Element& element, Engine::GameObject& object);
    void ReadSplines(Engine::GameObject& object);
    void Extend(const Area& area);
};

} // namespace Velmora::App
