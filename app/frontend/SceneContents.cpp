// SceneContents: one walk over the scenes, sorting what it finds by how it is drawn.
#include "app/frontend/SceneContents.h"

#include "engine/core/Runtime.h"
#include "game/Camera/CameraFollower.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Velmora::App {

void SceneContents::Collect(Engine::Runtime& runtime) {
    if (const MakeUp now = MakeUpOf(runtime); !(now == walked_)) {
        FindAll(runtime);
        walked_ = now;
    }
    shapes_.clear();
    particleSystems_.clear();
    animators_.clear();
    unrealized_.clear();
    canvases_.clear();
    widgets_.clear();
    camera_ = nullptr;
    for (const Found& found : found_)
        if (found.component->isActiveAndEnabled())
            Sort(found);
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

// Made or freed, an object or component is counted by the runtime, as is an object given another
// parent; a root is counted by its scene.
SceneContents::MakeUp SceneContents::MakeUpOf(Engine::Runtime& runtime) {
    MakeUp makeUp;
    makeUp.scenes[0] = &runtime.activeScene();
    makeUp.scenes[1] = &runtime.persistentScene();
    for (int scene = 0; scene < 2; ++scene)
        makeUp.roots[scene] = makeUp.scenes[scene]->rootCount();
    makeUp.created = runtime.createdCount();
    makeUp.liveComponents = runtime.liveComponentCount();
    makeUp.reparented = runtime.reparentedCount();
    return makeUp;
}

// Inactive objects are walked too, so that one becoming active, or a component being enabled,
// needs no walk: each frame only asks the components found whether they are active and enabled.
void SceneContents::FindAll(Engine::Runtime& runtime) {
    found_.clear();
    for (Engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
        scene->ForEachObject(
            [this](Engine::GameObject& object) {
                Visit(object);
                return true;
            },
            false);
}

void SceneContents::Visit(Engine::GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->As<Engine::Shape>() != nullptr)
            found_.push_back({component.get(), Kind::Shape});
        else if (component->As<Engine::ParticleSystem>() != nullptr)
            found_.push_back({component.get(), Kind::ParticleSystem});
        else if (component->As<Engine::Animator>() != nullptr)
            found_.push_back({component.get(), Kind::Animator});
        else if (component->As<Engine::Appearance>() != nullptr)
            found_.push_back({component.get(), Kind::Appearance});
        else if (component->As<Engine::Canvas>() != nullptr)
            found_.push_back({component.get(), Kind::Canvas});
    }
}

void SceneContents::Sort(const Found& found) {
    Engine::Component& component = *found.component;
    switch (found.kind) {
    case Kind::Shape:
        shapes_.push_back(component.As<Engine::Shape>());
        break;
    case Kind::ParticleSystem:
        particleSystems_.push_back(component.As<Engine::ParticleSystem>());
        break;
    case Kind::Animator:
        animators_.push_back(component.As<Engine::Animator>());
        break;
    case Kind::Appearance:
        if (auto* look = component.As<Engine::Appearance>(); !look->realized())
            unrealized_.push_back(look);
        break;
    case Kind::Canvas:
        if (auto* canvas = component.As<Engine::Canvas>(); canvas->screenSpace())
            canvases_.push_back(canvas);
        break;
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
