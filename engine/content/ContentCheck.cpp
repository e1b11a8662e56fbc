// A file's errors can also show up inside the errors of the files that refer to it; the check
// reports each line once.
#include "engine/content/ContentCheck.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {

class Check {
public:
    Check(Runtime& runtime, const ContentRoot& root)
        : runtime_(runtime), root_(root), resources_(runtime, root) {}

    std::vector<std::string> Run() {
        std::vector<std::string> buildScenes;
        for (int i = 0; i < root_.sceneCount(); ++i) {
            buildScenes.push_back(root_.ScenePath(i));
            CheckScene(root_.ScenePath(i), root_.ReadJson(root_.ScenePath(i)));
        }
        for (const std::string& path : OtherFiles(buildScenes))
            CheckFile(path);
        return std::move(errors_);
    }

private:
    std::vector<std::string> OtherFiles(const std::vector<std::string>& buildScenes) const {
        std::vector<std::string> files;
        std::error_code failure;
        for (auto entry = std::filesystem::recursive_directory_iterator(root_.directory(), failure);
             !failure && entry != std::filesystem::recursive_directory_iterator(); entry.increment(failure)) {
            if (!entry->is_regular_file(failure))
                continue;
            const std::string path = entry->path().lexically_relative(root_.directory()).generic_string();
            const std::string extension = entry->path().extension().string();
            const bool loadable =
                extension == ".json" || runtime_.types().FindFileLoader(extension) != nullptr;
            if (loadable && path != ContentRoot::BuildFile &&
                std::find(buildScenes.begin(), buildScenes.end(), path) == buildScenes.end())
                files.push_back(path);
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    void CheckFile(const std::string& path) {
        if (path.ends_with(".json")) {
            LoadResult<JsonDocument> document = root_.ReadJson(path);
            if (document.ok() && document.value.root().Find("objects")) {
                CheckScene(path, std::move(document));
                return;
            }
        }
        std::vector<std::string> errors;
        resources_.FindAsset(path, errors);
        Add(errors);
    }

    void CheckScene(const std::string& path, LoadResult<JsonDocument> document) {
        if (!document.ok()) {
            Add(document.errors);
            return;
        }
        std::unique_ptr<Scene> scratch = runtime_.NewScene(path);
        runtime_.BeginBatch();
        ObjectBuilder builder(runtime_, path, resources_);
        builder.BuildScene(document.value.root(), *scratch);
        Add(builder.Finish());
        runtime_.AbandonBatch();
        runtime_.DiscardScene(std::move(scratch));
    }

    void Add(const std::vector<std::string>& errors) {
        for (const std::string& error : errors)
            if (seen_.insert(error).second)
                errors_.push_back(error);
    }

    Runtime& runtime_;
    const ContentRoot& root_;
    Resources resources_;
    std::vector<std::string> errors_;
    std::unordered_set<std::string> seen_;
};

} // namespace

std::vector<std::string> CheckContent(Runtime& runtime, const std::filesystem::path& directory) {
    LoadResult<std::unique_ptr<ContentRoot>> root = ContentRoot::Open(directory);
    if (!root.ok())
        return root.errors;
    return Check(runtime, *root.value).Run();
}

} // namespace Engine
