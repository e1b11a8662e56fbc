// Scene: a set of root objects with a name, a content path and a build index (-1 for scenes made in
// code). The runtime holds the active scene and a persistent scene whose objects survive loads.
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene(std::string name, std::string path = {}, int buildIndex = -1)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }

    std::size_t rootCount() const { return roots_.size(); }
    GameObject& GetRoot(std::size_t index) const { return *roots_.at(index); }
    // Visits every object not yet destroyed, depth first in file order; `visit` returns false to stop.
    // With `activeOnly`, inactive objects and their subtrees are skipped.
    bool ForEachObject(const std::function<bool(GameObject&)>& visit, bool activeOnly) const;
    // The root object with this name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Runtime;

    std::string name_;
    std::string path_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Engine
