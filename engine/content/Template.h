// Template: an object tree kept as a file (a runner, a coin, a gate) that the game copies into the
// running scene with Instantiate. A copy's references to objects of the template point into that
// copy; references to assets (other templates, data assets, clips) point at the same assets as the
// template's.
#pragma once

#include "engine/content/AssetSource.h"
#include "engine/content/JsonValue.h"
#include "engine/core/Asset.h"
#include "engine/core/FieldRule.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class JsonDocument;
class Runtime;

class Template : public Asset {
public:
    // `description` is the root object of a template file, a value of `document`. Resources makes
    // templates and runs Check before handing one out.
    Template(Runtime& runtime, std::shared_ptr<const JsonDocument> document, JsonValue description);
    ~Template() override;

    // Builds the template once into a scene that never goes live, so that every error a copy could
    // meet is found now, each naming this template's file. Resolves the assets it refers to through
    // `assets` and keeps them for the copies.
    std::vector<std::string> Check(AssetSource& assets);

    // Where a copy's root goes in the world; without one it keeps the template's local pose.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };

    // What is missing when a copy's root object (or, `inTree`, every object of it) carries no
    // component of exactly the registered type `type`, as the file says; empty when one does. Lets a
    // reference declare what its template must hold (TemplateCarrying).
    std::string MissingComponent(std::type_index type, bool inTree) const;

    // A new copy under `parent` (null: at the root of the active scene). The copy's OnCreate hooks
    // have run, after it was placed, when it returns. The template must not be destroyed.
    GameObject& Build(GameObject* parent, const std::optional<Placement>& placement) const;

private:
    class RecordingAssets;
    class KeptAssets;

    Runtime* runtime_;
    std::shared_ptr<const JsonDocument> document_;
    JsonValue description_;
    std::unordered_map<std::string, Ref<Asset>> assets_;
};

// The rule of a template reference whose copies must carry a C on their root (or, `inTree`, on any of
// their objects): `.Field("winMenu", &FinishLine::winMenu, Engine::Required & TemplateCarrying<WinMenu>())`.
template <typename C>
FieldRule TemplateCarrying(bool inTree = false) {
    return FieldRule().Where([inTree](const Object& target) {
        const auto* original = dynamic_cast<const Template*>(&target);
        return original == nullptr ? std::string() : original->MissingComponent(typeid(C), inTree);
    });
}

// A copy of `original` under `parent` (null: the active scene), keeping the template's local pose.
GameObject& Instantiate(const Template& original, GameObject* parent = nullptr);
// A copy of `original` placed at the world `position` and `rotation`, under `parent` if given.
GameObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);

} // namespace Engine
