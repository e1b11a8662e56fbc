// Builds scene objects from their descriptions in a scene or template file: name, layer, active
// flag, pose, components with their fields, children. References between objects of the file are
// bound once every object exists, so a reference may point at an object written later.
#pragma once

#include "engine/content/AssetSource.h"
#include "engine/content/JsonValue.h"
#include "engine/content/ReadContext.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Runtime;
class Scene;

// Builds with the runtime's CreateObject and the types' factories, so the caller decides with a
// batch whether the objects go live (CommitBatch) or are dropped (AbandonBatch). Errors do not
// stop the build: everything is built that can be, and Finish returns every error found.
class ObjectBuilder {
public:
    // `file` (relative to the content root) names errors; assets that the file refers to come from
    // `assets`. Both, and the documents of what it builds, must outlive the builder.
    ObjectBuilder(Runtime& runtime, std::string file, AssetSource& assets);

    // Builds the root objects of a scene document, {"objects": [...]}, into `scene`.
    void BuildScene(const JsonValue& document, Scene& scene);
    // Builds one object description with its children under `parent` (null: a root of `scene`).
    // Paths in the description start at the object built, whatever its parent. Always returns an
    // object, even when the description is not one (there is then an error).
    GameObject& BuildObject(const JsonValue& description, Scene& scene, GameObject* parent);
    // Binds the references to objects of the file, runs each component type's check of its
    // designer values and returns every error of the build.
    std::vector<std::string> Finish();

private:
    // An object description's members by key, in the order of the keys it may have.
    using ObjectMembers = std::array<std::optional<JsonValue>, 8>;

    GameObject& Build(const JsonValue& description, Scene& scene, GameObject* parent, int depth);
    std::string ReadName(const std::optional<JsonValue>& name);
    void ReadState(const ObjectMembers& members, GameObject& object);
    void ReadPose(const ObjectMembers& members, GameObject& object);
    void AddComponents(const std::optional<JsonValue>& components, GameObject& object);
    void AddComponent(const JsonValue& description, GameObject& object, std::size_t index);
    void BuildChildren(const std::optional<JsonValue>& children, Scene& scene, GameObject& object, int depth);
    void Bind(const PendingReference& reference, std::unordered_map<std::string_view, GameObject*>& targets);
    void CheckDesignerValues(const Component& component);
    GameObject* FindBuilt(std::string_view path) const;

    Runtime& runtime_;
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<PendingReference> references_;
    ReadContext context_;
    std::vector<GameObject*> roots_;
    std::vector<const Component*> built_;
};

} // namespace Engine
