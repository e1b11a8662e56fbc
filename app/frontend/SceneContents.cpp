// SceneContents: one walk over the scenes, sorting what it finds by how it is drawn.
#include "app/frontend/SceneContents.h"

#include "engine/core/Runtime.h"
#include "game/Camera/CameraFollower.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Velmora::App {

void SceneContents::Collect(Engine::Runtime& runtime) {
    shapes_.clear();
    particleSystems_.clear();
    animators_.clear();
    unrealized_.clear();
    canvases_.clear();
    widgets_.clear();
    camera_ = nullptr;
    for (Engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
        scene->ForEachObject(
            [this](Engine::GameObject& object) {
                Visit(object);
                return true;
            },
            true);
    std::stable_sort(
        canvases_.begin(), canvases_.end(),
        [](const Engine::Canvas* a, const Engine::Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    for (const Engine::Canvas* canvas : canvases_)
        CollectWidgets(canvas->gameObject(), *canvas);
    const auto& rig = Quenwick::Corvane::CameraFollower::Instance();
    if (rig && rig->gameObject().activeInHierarchy())
        camera_ = CameraOf(rig->gameObject());
}

std::vector<Engine::GameObject*> SceneContents::DrawnObjects() const {
    std::vector<Engine::GameObject*> objects;
    objects.reserve(shapes_.size() + particleSystems_.size() + 1);
    for (const Engine::Shape* shape : shapes_)
        objects.push_back(&shape->gameObject());
    for (const Engine::ParticleSystem* system : particleSystems_)
        objects.push_back(&system->gameObject());
    if (camera_ != nullptr)
        objects.push_back(camera_);
    return objects;
}

void SceneContents::Visit(Engine::GameObject& object) {
    // Every object is visited every frame, so each kind is asked of the engine's table of casts.
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled())
            continue;
        if (auto* shape = component->As<Engine::Shape>())
            shapes_.push_back(shape);
        else if (auto* system = component->As<Engine::ParticleSystem>())
            particleSystems_.push_back(system);
        else if (auto* animator = component->As<Engine::Animator>())
            animators_.push_back(animator);
        else if (auto* look = component->As<Engine::Appearance>(); look != nullptr && !look->realized())
            unrealized_.push_back(look);
        else if (auto* canvas = component->As<Engine::Canvas>(); canvas != nullptr && canvas->screenSpace())
            canvases_.push_back(canvas);
    }
}

// A canvas below another one is drawn in its own turn, by its own sort order.
void SceneContents::CollectWidgets(Engine::GameObject& object, const Engine::Canvas& canvas) {
    if (!object.activeInHierarchy())
        return;
    if (const auto* own = object.GetComponent<Engine::Canvas>(); own != nullptr && own != &canvas)
        return;
    for (Engine::Widget* widget : object.GetComponents<Engine::Widget>())
        if (widget->isActiveAndEnabled())
            widgets_.push_back(widget);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectWidgets(object.GetChild(i), canvas);
}

// The rig is what the game moves; content may hang the camera itself below it, turned or set back,
// and name it so.
Engine::GameObject* SceneContents::CameraOf(Engine::GameObject& rig) {
    for (std::size_t i = 0; i < rig.childCount(); ++i) {
        Engine::GameObject& child = rig.GetChild(i);
        std::string name = child.name();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (child.activeInHierarchy() && name.find("camera") != std::string::npos)
            return &child;
    }
    return &rig;
}

} // namespace Velmora::App
