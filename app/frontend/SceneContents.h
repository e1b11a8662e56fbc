// SceneContents: what the front ends draw this frame, gathered in one walk over the loaded scenes: the
// shapes, the particle systems, the animators whose bodies are posed, the looks still to be made,
// the screen-space canvases and the camera. Only active objects and
// enabled components count, as the game sees them. Canvases placed in the world are left out: every
// menu of the game is drawn on the screen.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/Appearance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Shape.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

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
    void Visit(Engine::GameObject& object);
    static Engine::GameObject* CameraOf(Engine::GameObject& rig);
    void CollectWidgets(Engine::GameObject& object, const Engine::Canvas& canvas);

    std::vector<Engine::Shape*> shapes_;
    std::vector<Engine::ParticleSystem*> particleSystems_;
    std::vector<Engine::Animator*> animators_;
    std::vector<Engine::Appearance*> unrealized_;
    std::vector<Engine::Canvas*> canvases_;
    std::vector<Engine::Widget*> widgets_;
    Engine::GameObject* camera_ = nullptr;
};

} // namespace Velmora::App
