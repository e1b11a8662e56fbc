// Resources: the assets of the content root, loaded on first use and kept until destroyed. Game
// code loads by path under content/Resources/; content files name assets by their path from the
// root. Templates and data assets are JSON files; other files (".wav", ...) load through the file
// loader registered for their extension.
#pragma once

#include "engine/content/AssetSource.h"
#include "engine/content/LoadResult.h"
#include "engine/core/Asset.h"
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class ContentRoot;
class JsonDocument;
class JsonValue;
class Runtime;

// Main thread only. An asset is owned by its Resources; Asset::Destroy makes every Ref to it read
// empty, its memory is freed at the end of the frame, and a later Load reads the file again.
class Resources : public EngineSystem, public AssetSource, private Asset::Owner {
public:
    static constexpr std::string_view Folder = "Resources";

    // Adds the resources of the installed ContentRoot to `runtime`.
    static Resources& Install(Runtime& runtime);
    static Resources& Of(Runtime& runtime);

    // `runtime` gives the types and builds template checks; both must outlive the resources.
    Resources(Runtime& runtime, const ContentRoot& root);
    ~Resources() override;

    // The asset at `path` under Resources/, written with or without its extension ("Levels/Level1"
    // finds Levels/Level1.json, or else Level1 with an extension that has a loader), if it is a T.
    // Null, with the error logged, when there is none, it does not load or it is not a T.
    template <typename T>
    T* Load(std::string_view path);
    // Every asset of type T under `folder` (empty: all of Resources/) and its subfolders, ordered by
    // path compared byte by byte ("Level10" before "Level2"). Files that do not load are logged
    // and left out; so are assets of other types, silently.
    template <typename T>
    std::vector<T*> LoadAll(std::string_view folder = {});

    // The asset at a root-relative path with extension, as content files write it.
    Asset* FindAsset(const std::string& path, std::vector<std::string>& errors) override;

    // Frees the assets destroyed since the last one; nothing to do in a frame that destroyed none.
    void EndOfFrame() override;

    // Assets read from their files so far (a Load that finds its asset kept reads nothing).
    std::uint64_t loadedCount() const { return loadedCount_; }

private:
    void OnAssetDestroyed(Asset& asset) override;

    Asset* LoadResource(std::string_view path);
    std::vector<Asset*> LoadResources(std::string_view folder);
    void ReportWrongType(const Asset& asset, const std::type_info& expected);
    std::optional<std::string> FindResourceFile(std::string_view path,
                                                std::vector<std::string>& errors) const;
    bool IsLoadable(const std::filesystem::path& file) const;
    Asset* Cached(const std::string& path);
    Asset* LoadFile(const std::string& path, const std::filesystem::path& file,
                    std::vector<std::string>& errors);
    Asset* LoadWithFileLoader(const std::string& path, const std::filesystem::path& file,
                              std::vector<std::string>& errors);
    Asset* LoadJsonAsset(const std::string& path, const std::filesystem::path& file,
                         std::vector<std::string>& errors);
    Asset* LoadTemplate(const std::string& path, JsonDocument document, std::vector<std::string>& errors);
    Asset* LoadDataAsset(const std::string& path, const JsonValue& document,
                         std::vector<std::string>& errors);
    Asset& Keep(const std::string& path, std::unique_ptr<Asset> asset);
    void Forget(const std::string& path);

    Runtime& runtime_;
    const ContentRoot& root_;
    // By root-relative path. An asset is kept here while its own references load, so that a cycle
    // of references finds it instead of loading it again.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::vector<std::unique_ptr<Asset>> destroyed_;
    bool anyDestroyed_ = false;
    std::uint64_t loadedCount_ = 0;
    // Load paths already matched to their file, so that loading in a loop does not search folders.
    std::map<std::string, std::string, std::less<>> resourceFiles_;
};

template <typename T>
T* Resources::Load(std::string_view path) {
    Asset* asset = LoadResource(path);
    if (asset == nullptr)
        return nullptr;
    T* typed = dynamic_cast<T*>(asset);
    if (typed == nullptr)
        ReportWrongType(*asset, typeid(T));
    return typed;
}

template <typename T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
    std::vector<T*> typed;
    for (Asset* asset : LoadResources(folder))
        if (T* match = dynamic_cast<T*>(asset))
            typed.push_back(match);
    return typed;
}

} // namespace Engine
