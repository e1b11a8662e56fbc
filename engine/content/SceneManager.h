// SceneManager: loads the scenes of the build by name or build index, one scene at a time, at the
// end of a frame, and reports which scene is active. A load destroys the active scene's objects,
// except those that Runtime::DontDestroyOnLoad moved to the persistent scene, builds the new one and
// runs its lifecycle: every OnCreate in file order once all objects exist, then OnStart by execution
// order before the next physics step. Time since the level loaded restarts with it.
#pragma once

#include "engine/content/SceneLoadOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ContentRoot;
class Resources;
class Runtime;
class Scene;

// Main thread only. Loads run in the order they were asked for, at most one per frame; a load held
// by allowSceneActivation holds the ones asked for after it.
class SceneManager : public EngineSystem {
public:
    // Adds the scene manager to `runtime`, whose ContentRoot and Resources must be installed.
    static SceneManager& Install(Runtime& runtime);
    static SceneManager& Of(Runtime& runtime);

    SceneManager(Runtime& runtime, const ContentRoot& root, Resources& resources);
    ~SceneManager() override;

    // Loads the build's scene `name` at the end of this frame. False, with an error logged, when the
    // build has no such scene. A load that fails logs every error and leaves the running scene be.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // The same load with its file read and parsed on a worker thread; null, with an error logged,
    // when the build has no such scene.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const;
    // -1 while the active scene did not come from the build.
    int activeSceneBuildIndex() const;
    const std::string& activeScenePath() const;
    int sceneCount() const;
    // The root-relative path of the build's scene `buildIndex`; empty when there is none.
    std::string ScenePath(int buildIndex) const;

    // Raised with the new active scene after a load, once its OnCreate hooks have run. Handlers
    // may ask for another load.
    Event<Scene&>& activeSceneChanged() { return activeSceneChanged_; }

    void EndOfFrame() override;

private:
    int FindBuildIndex(std::string_view name) const;
    bool IsInBuild(int buildIndex) const;
    std::shared_ptr<SceneLoadOperation> Queue(int buildIndex, bool onWorker);
    void Finish(SceneLoadOperation& operation);
    std::vector<std::string> BuildAndActivate(int buildIndex, const JsonValue& document);

    Runtime& runtime_;
    const ContentRoot& root_;
    Resources& resources_;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue_;
    Event<Scene&> activeSceneChanged_;
};

} // namespace Engine
