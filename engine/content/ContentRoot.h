// The content root: the folder that holds every scene, template and data asset, and its build.json,
// which lists the scenes of the build and carries project-wide settings for the engine's services.
// Every path that comes from data is resolved here, so none can lead outside the root.
#pragma once

#include "engine/content/JsonDocument.h"
#include "engine/content/LoadResult.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

// Immutable once open, so a worker thread may resolve and read through it.
class ContentRoot {
public:
    static constexpr std::string_view BuildFile = "build.json";

    // Opens the root at `directory` and reads its build.json; null with the errors when either is bad.
    static LoadResult<std::unique_ptr<ContentRoot>> Open(const std::filesystem::path& directory);
    // Adds the root to `runtime` as a service; Resources and SceneManager find it there.
    static ContentRoot& Install(Runtime& runtime, std::unique_ptr<ContentRoot> root);
    static ContentRoot& Of(Runtime& runtime);

    ~ContentRoot();

    const std::filesystem::path& directory() const { return directory_; }

    // The rules for a path written in data, checked on its text alone: not empty, "/"-separated,
    // relative, without "..". False with the reason in `error` when it breaks one.
    static bool CheckPath(std::string_view relativePath, std::string& error);
    // The file or folder that `relativePath` names: a path that CheckPath accepts and that does not
    // lead outside the root through a link. Nullopt, with the reason in `error`, when it is not
    // one; the file need not exist.
    std::optional<std::filesystem::path> Resolve(std::string_view relativePath, std::string& error) const;
    // Resolves and parses a JSON file; errors name it by `relativePath`.
    LoadResult<JsonDocument> ReadJson(const std::string& relativePath) const;

    // Scenes of the build, in build order; index 0 is the boot scene. A scene's name is its file
    // name without extension.
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // Root-relative path of the scene at `buildIndex`, which must be in 0..sceneCount()-1.
    const std::string& ScenePath(int buildIndex) const;
    const std::string& SceneName(int buildIndex) const;
    // Build index of the scene called `name`, or -1 when the build has none.
    int FindScene(std::string_view name) const;

    // The section `name` of build.json's "settings" object, or null when there is none. Services
    // that need project-wide settings (a layer collision matrix, ...) read their own section.
    const nlohmann::json* settings(std::string_view name) const;

private:
    struct BuildScene {
        std::string path;
        std::string name;
    };

    ContentRoot(std::filesystem::path directory);
    std::vector<std::string> ReadBuild();
    void ReadScenes(const JsonValue& list, std::vector<std::string>& errors);
    void AddScene(const JsonValue& entry, std::size_t index, std::vector<std::string>& errors);
    void ReadSettings(const JsonValue& settings, std::vector<std::string>& errors);

    std::filesystem::path directory_;
    std::vector<BuildScene> scenes_;
    std::unique_ptr<nlohmann::json> settings_;
};

} // namespace Engine
