/*
 * Walks a scene's objects recursively, parents before children; a false from the visitor unwinds
 * the whole walk, while a skipped subtree returns true so that its siblings are still visited.
 */
#include "engine/core/Scene.h"

namespace Engine {

namespace {

bool Visit(GameObject& object, const std::function<bool(GameObject&)>& visit, bool activeOnly) {
    if (!object.alive() || (activeOnly && !object.activeInHierarchy()))
        return true;
    if (!visit(object))
        return false;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (!Visit(object.GetChild(i), visit, activeOnly))
            return false;
    return true;
}

} // namespace

bool Scene::ForEachObject(const std::function<bool(GameObject&)>& visit, bool activeOnly) const {
    // The size is read again each pass, so a root appended by the visitor is visited too.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!Visit(*roots_[i], visit, activeOnly))
            return false;
    return true;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->alive() && root->name() == name)
            return root.get();
    return nullptr;
}

} // namespace Engine
