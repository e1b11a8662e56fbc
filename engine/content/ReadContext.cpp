/*
 * Puts together the front of an error line from the parts of the context that are set, so whoever
 * reads a file has to keep the object and component up to date.
 */
#include "engine/content/ReadContext.h"

#include "engine/content/JsonDocument.h"
#include "engine/core/GameObject.h"

namespace Engine {

std::string ReadContext::Location(std::string_view field) const {
    std::string location = file;
    const char* separator = ": ";
    if (object != nullptr) {
        std::string path = object->path();
        // Under a base "World/Spawn", "World/Spawn/Runner" is shown as "Runner"; the added slash
        // keeps "World/Spawner" from matching.
        if (base != nullptr && path.starts_with(base->path() + "/"))
            path.erase(0, base->path().size() + 1);
        location += separator + ("object " + QuoteText(path));
        separator = ", ";
    }
    if (!component.empty()) {
        location += separator + ("component " + QuoteText(component));
        separator = ", ";
    }
    if (!field.empty())
        location += separator + ("field " + QuoteText(field));
    return location;
}

void ReadContext::Fail(std::string_view field, std::string_view message) const {
    errors.push_back(Location(field) + ": " + std::string(message));
}

} // namespace Engine
