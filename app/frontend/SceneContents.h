// SceneContents: what the front ends draw this frame: the shapes, the particle systems, the animators
// whose bodies are posed, the looks still to be made, the screen-space canvases and the camera, in
// the order of a walk over the loaded scenes. Only active objects and enabled components count, as
// the game sees them. Canvases placed in the world are left out: every menu of the game is drawn on
// the screen.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/Appearance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Shape.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Velmora::App {

class SceneContents {
public:
    // Gathers the contents of `runtime`'s active and persistent scenes. The pointers hold until the
    // runtime's next frame.
    void Collect(Engine::Runtime& runtime);

    const std::vector<Engine::Shape*>& shapes() const { return shapes_; }
    const std::vector<Engine::ParticleSystem*>& particleSystems() const { return particleSystems_; }
    // Whose bodies are posed before drawing.
    const std::vector<Engine::Animator*>& animators() const { return animators_; }
    // Looks not yet copied below their objects, which must be before those are drawn.
    const std::vector<Engine::Appearance*>& unrealized() const { return unrealized_; }
    // Lower sort order first, scene order among equals.
    const std::vector<Engine::Canvas*>& canvases() const { return canvases_; }
    // The enabled widgets of those canvases in the order they are drawn, the last on top: canvas by
    // canvas, each one's objects depth first, parents before their children.
    const std::vector<Engine::Widget*>& widgets() const { return widgets_; }
    // The object the view is seen from: the camera rig's camera child if it has one, else the rig;
    // null when the scene has no rig.
    Engine::GameObject* camera() const { return camera_; }
    // Every object whose pose is drawn: shapes' and particle systems' objects and the camera.
    std::vector<Engine::GameObject*> DrawnObjects() const;

private:
    enum class Kind { Shape, ParticleSystem, Animator, Appearance, Canvas };
    struct Found {
        Engine::Component* component;
        Kind kind;
    };
    // What tells that the scenes hold the same objects and components, below the same parents and in
    // the same order, as when they were last walked.
    struct MakeUp {
        const Engine::Scene* scenes[2] = {nullptr, nullptr};
        std::size_t roots[2] = {0, 0};
        std::uint64_t created = 0;
        std::size_t liveComponents = 0;
        std::uint64_t reparented = 0;
        bool operator==(const MakeUp&) const = default;
    };

    static MakeUp MakeUpOf(Engine::Runtime& runtime);
    // Every component of a kind that is drawn, on any object, active or not, in the walk's order.
    void FindAll(Engine::Runtime& runtime);
    void Visit(Engine::GameObject& object);
    void Sort(const Found& found);
    static Engine::GameObject* CameraOf(Engine::GameObject& rig);
    void CollectWidgets(Engine::GameObject& object, const Engine::Canvas& canvas);

    MakeUp walked_;
    std::vector<Found> found_;
    std::vector<Engine::Shape*> shapes_;
    std::vector<Engine::ParticleSystem*> particleSystems_;
    std::vector<Engine::Animator*> animators_;
    std::vector<Engine::Appearance*> unrealized_;
    std::vector<Engine::Canvas*> canvases_;
    std::vector<Engine::Widget*> widgets_;
    Engine::GameObject* camera_ = nullptr;
};

} // namespace Velmora::App
