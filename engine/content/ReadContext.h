// What reading one content file shares across its fields: where a value sits, for error messages;
// where the assets it names come from; and where references to objects of the file wait until
// every object exists.
#pragma once

#include "engine/content/AssetSource.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Object;

struct PendingReference {
    // Slash-separated object path in the file ("Level/Runner").
    std::string path;
    std::string expectedType;
    std::function<bool(Object&)> bind;
    // Where the reference was written, for the error when it does not resolve.
    const GameObject* object;
    std::string_view component;
    std::string field;
};

struct ReadContext {
    const std::string& file;
    AssetSource& assets;
    std::vector<std::string>& errors;
    // Null for files without objects (data assets), where an object reference is an error.
    std::vector<PendingReference>* objectReferences = nullptr;
    // The object and the component type whose fields are being read, when there are any.
    const GameObject* object = nullptr;
    std::string_view component;
    // The object that the file's root was built under, if any: paths in errors start below it, at
    // the file's root, as the file writes them.
    const GameObject* base = nullptr;

    // `file: object "A/B", component "Mover", field "speed"`, from the parts that are set.
    std::string Location(std::string_view field = {}) const;
    // Adds the error `Location(field): message`.
    void Fail(std::string_view field, std::string_view message) const;
};

} // namespace Engine
