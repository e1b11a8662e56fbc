// The component types, data asset types and file loaders that content can use. Each area of the game
// registers its types from one explicit function, so that static linking cannot drop a registration.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneReview.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {

class TypeRegistry {
public:
    // Registers `C` from its static `Describe(TypeBuilder<C>&)`; content can then create it by name.
    // Registering the same type twice keeps the first description.
    template <typename C>
    void Register();

    // The description of `C`: its registered one, or a default one (order 0, no fields or methods)
    // for a type that was never registered, such as a test's own component.
    template <typename C>
    const ComponentType& Of() {
        return OfType(typeid(C));
    }
    const ComponentType& OfType(std::type_index type);
    // The registered type with this content name, or nullptr.
    const ComponentType* Find(std::string_view name) const;
    // Every registered type, by name.
    std::vector<const ComponentType*> All() const;

    bool IsRegistered(std::type_index type) const;
    // The content name of `type`: its registered name, else its C++ name without its namespaces.
    std::string NameOf(std::type_index type) const;

    // Adds a rule over whole scenes, for what no single component can see (how many of a kind a
    // scene holds, where they stand, what the other content says of it). The content check runs
    // every rule on every scene file once the scene has been built without an error.
    void AddSceneRule(SceneRule rule);
    const std::vector<SceneRule>& sceneRules() const { return sceneRules_; }

    // Registers a data asset type from its static `Describe(AssetBuilder<T>&)`.
    template <typename T>
    void RegisterAsset();
    const AssetType* FindAsset(std::string_view name) const;

    // Loads a non-JSON asset file (".wav", ...); on failure returns nullptr and sets `error`.
    using FileLoader = std::function<std::unique_ptr<Asset>(const std::string& filePath, std::string& error)>;
    void RegisterFileLoader(std::string extension, FileLoader loader);
    const FileLoader* FindFileLoader(std::string_view extension) const;

private:
    // Fills the entry in place when a default one exists, so components that point at it stay valid.
    ComponentType& Add(std::type_index type, std::string name);

    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> types_;
    std::map<std::string, const ComponentType*, std::less<>> byName_;
    std::map<std::string, AssetType, std::less<>> assets_;
    std::map<std::string, FileLoader, std::less<>> fileLoaders_;
    std::vector<SceneRule> sceneRules_;
};

template <typename T>
void TypeRegistry::RegisterAsset() {
    AssetType type;
    type.name = TypeDisplayName(typeid(T));
    type.create = [] { return std::make_unique<T>(); };
    AssetBuilder<T> builder(type);
    T::Describe(builder);
    std::string name = type.name;
    assets_.try_emplace(std::move(name), std::move(type));
}

template <typename C>
void TypeRegistry::Register() {
    if (IsRegistered(typeid(C)))
        return;
    ComponentType& type = Add(typeid(C), TypeDisplayName(typeid(C)));
    TypeBuilder<C> builder(type);
    if constexpr (std::is_default_constructible_v<C>)
        builder.Factory([](GameObject& object) -> Component& { return object.AddComponent<C>(); });
    C::Describe(builder);
    byName_[type.name()] = &type;
}

} // namespace Engine
