/*
 * Turns load requests into queued operations and completes them at the end of a frame. A request
 * is first matched to a build index, then Queue resolves its file and starts an asynchronous read
 * or defers a synchronous one. EndOfFrame polls the front operation and, once it may finish,
 * builds its scene in a batch. The running scene is replaced only if reading and building gave no
 * errors.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorkerLaunch.h"

namespace Engine {

SceneManager& SceneManager::Install(Runtime& runtime) {
    return runtime.AddService(
        std::make_unique<SceneManager>(runtime, ContentRoot::Of(runtime), Resources::Of(runtime)),
        SystemPhase::Scenes);
}

SceneManager& SceneManager::Of(Runtime& runtime) {
    return runtime.GetService<SceneManager>();
}

SceneManager::SceneManager(Runtime& runtime, const ContentRoot& root, Resources& resources)
    : runtime_(runtime), root_(root), resources_(resources) {}

// Pending workers are waited for by their futures, which hold nothing of the manager.
SceneManager::~SceneManager() = default;

bool SceneManager::LoadScene(std::string_view name) {
    const int buildIndex = FindBuildIndex(name);
    return buildIndex >= 0 && Queue(buildIndex, false) != nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    return IsInBuild(buildIndex) && Queue(buildIndex, false) != nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int buildIndex = FindBuildIndex(name);
    return buildIndex >= 0 ? Queue(buildIndex, true) : nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return IsInBuild(buildIndex) ? Queue(buildIndex, true) : nullptr;
}

const std::string& SceneManager::activeSceneName() const {
    return runtime_.activeScene().name();
}

int SceneManager::activeSceneBuildIndex() const {
    return runtime_.activeScene().buildIndex();
}

const std::string& SceneManager::activeScenePath() const {
    return runtime_.activeScene().path();
}

int SceneManager::sceneCount() const {
    return root_.sceneCount();
}

std::string SceneManager::ScenePath(int buildIndex) const {
    // Out of range gives an empty string without logging, unlike IsInBuild: with 3 scenes, 0 to 2
    // are valid.
    return buildIndex >= 0 && buildIndex < root_.sceneCount() ? root_.ScenePath(buildIndex) : std::string();
}

// Only the front operation is polled, which keeps the request order. A deferred one is read inside
// Poll, so a synchronous load at the front is read and built within this one call.
void SceneManager::EndOfFrame() {
    if (queue_.empty() || !queue_.front()->Poll() || !queue_.front()->ReadyToFinish())
        return;
    // Off the queue first: hooks that run during the activation may queue further loads.
    std::shared_ptr<SceneLoadOperation> operation = std::move(queue_.front());
    queue_.pop_front();
    Finish(*operation);
}

int SceneManager::FindBuildIndex(std::string_view name) const {
    const int buildIndex = root_.FindScene(name);
    if (buildIndex < 0)
        runtime_.log().Error("scene {} is not in the build ({})", QuoteText(name), ContentRoot::BuildFile);
    return buildIndex;
}

bool SceneManager::IsInBuild(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < root_.sceneCount())
        return true;
    runtime_.log().Error("scene index {} is not in the build ({} lists {} scenes)", buildIndex,
                         ContentRoot::BuildFile, root_.sceneCount());
    return false;
}

// Expects an index already checked against the build. Returns null, with nothing queued, when the
// path does not resolve to a file.
std::shared_ptr<SceneLoadOperation> SceneManager::Queue(int buildIndex, bool onWorker) {
    const std::string& path = root_.ScenePath(buildIndex);
    std::string error;
    const std::optional<std::filesystem::path> file = root_.Resolve(path, error);
    if (!file) {
        runtime_.log().Error(error);
        return nullptr;
    }
    // The worker gets copies of what it needs, so nothing it reads can go away under it.
    auto read = [file = *file, path] { return JsonDocument::Read(file, path); };
    auto operation = std::make_shared<SceneLoadOperation>(
        buildIndex, std::async(onWorker ? WorkerLaunch : std::launch::deferred, std::move(read)));
    queue_.push_back(operation);
    return operation;
}

// Works on the document before operation.Finish releases it. Read errors skip the build, so a file
// that failed to parse never reaches ObjectBuilder.
void SceneManager::Finish(SceneLoadOperation& operation) {
    std::vector<std::string> errors = operation.document().errors;
    if (errors.empty())
        errors = BuildAndActivate(operation.buildIndex(), operation.document().value.root());
    for (const std::string& error : errors)
        runtime_.log().Error(error);
    // Taken before errors is moved away, after which its content can't be relied on.
    const bool loaded = errors.empty();
    operation.Finish(std::move(errors));
    // Raised last, so a handler that looks at the operation finds it done.
    if (loaded)
        activeSceneChanged_.Raise(runtime_.activeScene());
}

// Returns the build errors, empty on success. Objects are created inside a batch that is either
// committed or abandoned, so each path out must close it.
std::vector<std::string> SceneManager::BuildAndActivate(int buildIndex, const JsonValue& document) {
    const std::string& path = root_.ScenePath(buildIndex);
    std::unique_ptr<Scene> scene = runtime_.NewScene(root_.SceneName(buildIndex), path, buildIndex);
    runtime_.BeginBatch();
    ObjectBuilder builder(runtime_, path, resources_);
    builder.BuildScene(document, *scene);
    std::vector<std::string> errors = builder.Finish();
    if (!errors.empty()) {
        // ActivateScene has not been called yet, so dropping the batch and then the new scene
        // leaves the active one in place.
        runtime_.AbandonBatch();
        runtime_.DiscardScene(std::move(scene));
        return errors;
    }
    // The scene is made active before the batch is committed, so it is already the active scene
    // when its objects go live.
    runtime_.ActivateScene(std::move(scene));
    runtime_.CommitBatch();
    return {};
}

} // namespace Engine
