// SceneReview: what a scene rule sees of one scene file while the content check reviews it: the scene
// as built (never live, so no hook of it has run), its place in the build, the other content it may
// consult, and where its findings go. Rules are how a game says what a whole scene must hold, which
// no single component's description can; the game registers them with TypeRegistry::AddSceneRule.
#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Asset;
class Component;

class SceneReview {
public:
    virtual ~SceneReview() = default;

    virtual const Scene& scene() const = 0;
    // Its index in the build, or -1 for a scene file that the build does not list.
    virtual int buildIndex() const = 0;
    // The build index of the scene called `name`, or -1 when the build has none.
    virtual int FindScene(std::string_view name) const = 0;
    // The asset at `path` (relative to the content root, with its extension) as content loads it;
    // null when it does not load, which the check reports with that asset's own file.
    virtual Asset* FindAsset(const std::string& path) = 0;
    // Every asset under Resources/`folder` that loads, as Resources::LoadAll finds them.
    virtual std::vector<Asset*> FindResources(std::string_view folder) = 0;

    // A finding about the scene as a whole; about a component of it, at `field` if that is not empty;
    // or about a field of an asset that the scene relies on.
    virtual void Fail(std::string_view message) = 0;
    virtual void Fail(const Component& component, std::string_view field, std::string_view message) = 0;
    virtual void Fail(const Asset& asset, std::string_view field, std::string_view message) = 0;

    // Every T on an active object of the scene, in scene order: what FindObjectsOfType will find
    // once the scene is live.
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        scene().ForEachObject(
            [&found](GameObject& object) {
                for (T* component : object.GetComponents<T>())
                    found.push_back(component);
                return true;
            },
            true);
        return found;
    }
};

using SceneRule = std::function<void(SceneReview&)>;

} // namespace Engine
