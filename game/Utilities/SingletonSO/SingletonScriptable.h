// SingletonScriptable<T, TP>: the one data asset of kind T, found among the resources on first use
// (by TP's path, then in the "ScriptableObjects" folder) and cached for the thread. When the
// resources hold none, a default instance is made with a warning, so the game runs on with defaults.
// The cache reads empty once its asset is destroyed (with the runtime that loaded it, for one), and
// the next access looks again.
#pragma once

#include "engine/content/Resources.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/Utilities/SingletonSO/BaseSingletonScriptable.h"
#include "game/Utilities/SingletonSO/DefaultAssets.h"
#include "game/Utilities/SingletonSO/IAssetPath.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Quenwick::Utilities::SingletonSO {

template <typename T, typename TP>
class SingletonScriptable : public BaseSingletonScriptable {
public:
    static constexpr std::string_view BasePath = "ScriptableObjects";

    // The one asset of kind T. It is looked up in the current runtime on the first access, and again
    // once the cached asset has been destroyed; the reference is valid while that asset lives.
    static T& Instance();

protected:
    SingletonScriptable() = default;

    void Initialize() override {}

private:
    static T* Find(Engine::Runtime& runtime);
    static T* LoadByPath(Engine::Resources& resources, const std::string& path);
    static T* LoadFromBaseFolder(Engine::Resources& resources);
    static T& CreateDefault(Engine::Runtime& runtime);
    // "Quenwick.Velmora.LevelSystem.LevelList": the type's full name, written with dots.
    static std::string FullTypeName();

    static inline thread_local Engine::Ref<T> _instance;
};

template <typename T, typename TP>
T& SingletonScriptable<T, TP>::Instance() {
    static_assert(std::is_base_of_v<SingletonScriptable, T> && std::is_base_of_v<IAssetPath, TP>);
    if (_instance)
        return *_instance;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    T* found = Find(runtime);
    T& asset = found != nullptr ? *found : CreateDefault(runtime);
    _instance = &asset;
    static_cast<SingletonScriptable&>(asset).Initialize();
    return asset;
}

template <typename T, typename TP>
T* SingletonScriptable<T, TP>::Find(Engine::Runtime& runtime) {
    Engine::Resources* resources = runtime.FindService<Engine::Resources>();
    if (resources == nullptr)
        return nullptr;
    const std::string path = TP().Path();
    if (T* exact = LoadByPath(*resources, path))
        return exact;
    if (T* inBase = LoadByPath(*resources, std::string(BasePath) + "/" + path))
        return inBase;
    return LoadFromBaseFolder(*resources);
}

template <typename T, typename TP>
T* SingletonScriptable<T, TP>::LoadByPath(Engine::Resources& resources, const std::string& path) {
    // A path that names a folder ("" or ending in "/") holds no single asset; asking the resources
    // for it would only log a failed load.
    if (path.empty() || path.back() == '/')
        return nullptr;
    return resources.Load<T>(path);
}

template <typename T, typename TP>
T* SingletonScriptable<T, TP>::LoadFromBaseFolder(Engine::Resources& resources) {
    const auto all = resources.LoadAll<T>(BasePath);
    return all.empty() ? nullptr : all.front();
}

template <typename T, typename TP>
T& SingletonScriptable<T, TP>::CreateDefault(Engine::Runtime& runtime) {
    T& created = DefaultAssets::Of(runtime).Create<T>();
    runtime.log().Warning(
        "The scriptable singleton of type {} is not found, default instance was created in runtime",
        FullTypeName());
    return created;
}

template <typename T, typename TP>
std::string SingletonScriptable<T, TP>::FullTypeName() {
    std::string name = Engine::TypeDisplayName(typeid(T));
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

} // namespace Quenwick::Utilities::SingletonSO
