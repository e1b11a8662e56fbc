/*
 * Looks up component descriptions by C++ type or content name, and assets and file loaders by
 * name. `types_` owns the component descriptions, including default ones made on demand; `byName_`
 * points at the registered ones alone, so it decides what counts as registered.
 */
#include "engine/core/TypeRegistry.h"

namespace Engine {

const ComponentType& TypeRegistry::OfType(std::type_index type) {
    const auto found = types_.find(type);
    if (found != types_.end())
        return *found->second;
    // Held by pointer, so the reference returned stays valid when the map grows and rehashes.
    auto added = std::make_unique<ComponentType>(type, TypeDisplayName(type.name()));
    ComponentType& result = *added;
    types_.emplace(type, std::move(added));
    return result;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> all;
    for (const auto& [name, type] : byName_)
        all.push_back(type);
    return all;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    const auto found = assets_.find(name);
    return found == assets_.end() ? nullptr : &found->second;
}

void TypeRegistry::RegisterFileLoader(std::string extension, FileLoader loader) {
    // A later loader for the same extension replaces the earlier one.
    fileLoaders_[std::move(extension)] = std::move(loader);
}

const TypeRegistry::FileLoader* TypeRegistry::FindFileLoader(std::string_view extension) const {
    const auto found = fileLoaders_.find(extension);
    return found == fileLoaders_.end() ? nullptr : &found->second;
}

bool TypeRegistry::IsRegistered(std::type_index type) const {
    // Searching `types_` would not do: OfType() also puts types there that were never registered.
    for (const auto& [name, registered] : byName_)
        if (registered->type() == type)
            return true;
    return false;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    for (const auto& [name, registered] : byName_)
        if (registered->type() == type)
            return name;
    // A base that content cannot name itself ("Engine::Collider"), as designers know it.
    const std::string name = TypeDisplayName(type.name());
    const std::size_t scope = name.rfind("::");
    // For "Engine::Collider" `scope` is 6, and skipping the two colons leaves "Collider".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void TypeRegistry::AddSceneRule(SceneRule rule) {
    sceneRules_.push_back(std::move(rule));
}

ComponentType& TypeRegistry::Add(std::type_index type, std::string name) {
    // A type not seen before gets a null entry here, which tells the two cases apart.
    auto& slot = types_[type];
    if (slot)
        *slot = ComponentType(type, std::move(name));
    else
        slot = std::make_unique<ComponentType>(type, std::move(name));
    return *slot;
}

} // namespace Engine
