// A file's errors can also show up inside the errors of the files that refer to it; the check
// reports each line once. Scene rules run on every scene file that builds without an error, with
// the check's own resources, so what a rule loads is loaded and reported once.
#include "engine/content/ContentCheck.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneReview.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {

// What a scene rule sees of a scene that the check has built.
class CheckedScene final : public SceneReview {
public:
    // The constructor keeps references only, so the file name and the error list must outlive this
    // object. ApplySceneRules makes one for a single pass over the rules, and `errors` there is
    // the list that CheckScene goes on to report.
    CheckedScene(const Scene& scene, const std::string& file, int buildIndex, const ContentRoot& root,
                 Resources& resources, std::vector<std::string>& errors)
        : scene_(scene), file_(file), buildIndex_(buildIndex), root_(root), resources_(resources),
          errors_(errors) {}

    const Scene& scene() const override { return scene_; }
    int buildIndex() const override { return buildIndex_; }
    int FindScene(std::string_view name) const override { return root_.FindScene(name); }
    // The reasons go to a local list that is dropped, so a rule sees only null for an asset that
    // fails to load. The errors belong to the asset's own file and are given when the check gets
    // to that file; reporting them here too would blame the scene.
    Asset* FindAsset(const std::string& path) override {
        std::vector<std::string> reportedWithItsFile;
        return resources_.FindAsset(path, reportedWithItsFile);
    }
    std::vector<Asset*> FindResources(std::string_view folder) override {
        return resources_.LoadAll<Asset>(folder);
    }

    void Fail(std::string_view message) override { errors_.push_back(file_ + ": " + std::string(message)); }
    // A short-lived ReadContext carries the scene file, the object and the component type, so a
    // rule's complaint goes through the same Fail as a field that could not be read. The null
    // stands for the list of object references, which nothing here fills.
    void Fail(const Component& component, std::string_view field, std::string_view message) override {
        ReadContext context{
            file_, resources_, errors_, nullptr, &component.gameObject(), component.type().name()};
        context.Fail(field, message);
    }
    // The error is filed under the asset's path, not the scene's. When rules of two scenes raise
    // the same complaint about a shared asset, the lines are equal and Add keeps one.
    void Fail(const Asset& asset, std::string_view field, std::string_view message) override {
        ReadContext context{asset.path(), resources_, errors_, nullptr, nullptr, {}};
        context.Fail(field, message);
    }

private:
    const Scene& scene_;
    const std::string& file_;
    int buildIndex_;
    const ContentRoot& root_;
    Resources& resources_;
    std::vector<std::string>& errors_;
};

// Holds one run of the check: one Resources for all files, the gathered errors and the set of
// lines already reported. Both Run methods move the errors out at the end, so an object is good
// for one run.
class Check {
public:
    Check(Runtime& runtime, const ContentRoot& root)
        : runtime_(runtime), root_(root), resources_(runtime, root) {}

    // Build scenes go first, in build order, and then the remaining files by path. This order is
    // the order of the report, and it also decides under which file a repeated line first appears.
    std::vector<std::string> Run() {
        std::vector<std::string> buildScenes;
        for (int i = 0; i < root_.sceneCount(); ++i)
            buildScenes.push_back(root_.ScenePath(i));
        for (int i = 0; i < root_.sceneCount(); ++i)
            CheckScene(root_.ScenePath(i), i, root_.ReadJson(root_.ScenePath(i)));
        for (const std::string& path : OtherFiles(buildScenes))
            CheckFile(path);
        // `errors_` is a member, so a plain return would copy it.
        return std::move(errors_);
    }

    std::vector<std::string> Run(const std::vector<std::string>& files) {
        for (const std::string& path : files)
            CheckFile(path);
        return std::move(errors_);
    }

private:
    std::vector<std::string> OtherFiles(const std::vector<std::string>& buildScenes) const {
        std::vector<std::string> files;
        std::error_code failure;
        // The error_code overloads of the iterator end the loop through `failure`, where the plain
        // ones would throw.
        for (auto entry = std::filesystem::recursive_directory_iterator(root_.directory(), failure);
             !failure && entry != std::filesystem::recursive_directory_iterator(); entry.increment(failure)) {
            if (!entry->is_regular_file(failure))
                continue;
            // The path takes the form that build.json uses, relative and with "/" on every
            // platform, or the comparison with `buildScenes` would miss. With the root at
            // /game/content, /game/content/Scenes/Boot.json becomes "Scenes/Boot.json".
            const std::string path = entry->path().lexically_relative(root_.directory()).generic_string();
            const std::string extension = entry->path().extension().string();
            const bool loadable =
                extension == ".json" || runtime_.types().FindFileLoader(extension) != nullptr;
            // build.json is left out because opening the root has read it already, and the build's
            // scenes because Run has checked them with their build index.
            if (loadable && path != ContentRoot::BuildFile &&
                std::find(buildScenes.begin(), buildScenes.end(), path) == buildScenes.end())
                files.push_back(path);
        }
        // A directory walk has no fixed order; sorting gives the same report on every machine.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Tells a scene from other JSON by its top-level "objects" key, not by its folder. Everything
    // else goes through FindAsset, including JSON that does not parse, whose errors then come from
    // there.
    void CheckFile(const std::string& path) {
        if (path.ends_with(".json")) {
            LoadResult<JsonDocument> document = root_.ReadJson(path);
            if (document.ok() && document.value.root().Find("objects")) {
                CheckScene(path, BuildIndexOf(path), std::move(document));
                return;
            }
        }
        std::vector<std::string> errors;
        resources_.FindAsset(path, errors);
        Add(errors);
    }

    // Gives -1 for a scene outside the build, which CheckScene takes as the sign to name the scene
    // by its path.
    int BuildIndexOf(const std::string& path) const {
        for (int i = 0; i < root_.sceneCount(); ++i)
            if (root_.ScenePath(i) == path)
                return i;
        return -1;
    }

    // Builds the scene into a scratch Scene inside a batch, gathers the errors, then abandons the
    // batch and discards the scene. `document` is taken by value because the JsonValue given to
    // the builder points into its buffers, so it has to live until the builder is done.
    void CheckScene(const std::string& path, int buildIndex, LoadResult<JsonDocument> document) {
        if (!document.ok()) {
            Add(document.errors);
            return;
        }
        const std::string name = buildIndex >= 0 ? root_.SceneName(buildIndex) : path;
        std::unique_ptr<Scene> scratch = runtime_.NewScene(name, path, buildIndex);
        // There is no return between here and AbandonBatch, so the batch is closed for a scene
        // with errors as well. An early exit added in between would leave it open.
        runtime_.BeginBatch();
        ObjectBuilder builder(runtime_, path, resources_);
        builder.BuildScene(document.value.root(), *scratch);
        std::vector<std::string> errors = builder.Finish();
        // The rules read the scene's components, so they wait until every one of them is sound.
        if (errors.empty())
            ApplySceneRules(*scratch, path, buildIndex, errors);
        Add(errors);
        runtime_.AbandonBatch();
        runtime_.DiscardScene(std::move(scratch));
    }

    // Runs each registered rule, even after an earlier one has failed, so one pass shows all
    // complaints. They land in the caller's `errors`.
    void ApplySceneRules(const Scene& scene, const std::string& path, int buildIndex,
                         std::vector<std::string>& errors) {
        CheckedScene review(scene, path, buildIndex, root_, resources_, errors);
        for (const SceneRule& rule : runtime_.types().sceneRules())
            rule(review);
    }

    // insert() reports through `second` whether the line is new. If a broken asset gives the same
    // line through three files, the first insert succeeds and the other two are skipped.
    void Add(const std::vector<std::string>& errors) {
        for (const std::string& error : errors)
            if (seen_.insert(error).second)
                errors_.push_back(error);
    }

    Runtime& runtime_;
    const ContentRoot& root_;
    // Built from `runtime_` and `root_`, so both must outlive the check.
    Resources resources_;
    std::vector<std::string> errors_;
    std::unordered_set<std::string> seen_;
};

} // namespace

// When the root does not open, the errors of build.json are the whole report, since without its
// scene list there is nothing to walk. `root` owns the ContentRoot and outlives the temporary
// Check that refers to it.
std::vector<std::string> CheckContent(Runtime& runtime, const std::filesystem::path& directory) {
    LoadResult<std::unique_ptr<ContentRoot>> root = ContentRoot::Open(directory);
    if (!root.ok())
        return root.errors;
    return Check(runtime, *root.value).Run();
}

std::vector<std::string> CheckContentFiles(Runtime& runtime, const std::filesystem::path& directory,
                                           const std::vector<std::string>& files) {
    LoadResult<std::unique_ptr<ContentRoot>> root = ContentRoot::Open(directory);
    if (!root.ok())
        return root.errors;
    return Check(runtime, *root.value).Run(files);
}

} // namespace Engine
