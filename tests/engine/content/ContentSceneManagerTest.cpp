// The scene manager: what the build holds, single-scene loads by name and index with the lifecycle
// order, the asynchronous load with its progress and held activation, the active-scene-changed
// event, and objects that survive loads.
#include "ContentTestTypes.h"

#include <chrono>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace ContentTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContentSceneManager : public ContentTestBase {
protected:
    void SetUp() override {
        Open(FixtureRoot("good"));
        scenes->activeSceneChanged().Subscribe(Engine::Delegate<Engine::Scene&>::Callable(
            [this](Engine::Scene& scene) { changes.push_back(scene.name()); }));
    }

    // Frames until the worker has parsed the file; the bound only guards against a hang.
    void FramesUntilReady(const Engine::SceneLoadOperation& operation) {
        for (int i = 0; i < 5000 && operation.progress() < 0.9f; ++i) {
            runtime.Frame(Frame60);
            progress.push_back(operation.progress());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<std::string> changes;
    std::vector<float> progress;
};

TEST_F(ContentSceneManager, TheBuildListsItsScenesAndSettings) {
    EXPECT_EQ(scenes->sceneCount(), 3);
    EXPECT_EQ(scenes->ScenePath(1), "Scenes/AllFields.json");
    EXPECT_EQ(scenes->ScenePath(3), "");
    EXPECT_EQ(scenes->activeSceneBuildIndex(), -1);
    const nlohmann::json* physics = Engine::ContentRoot::Of(runtime).settings("physics");
    ASSERT_NE(physics, nullptr);
    EXPECT_DOUBLE_EQ(physics->at("gravity").at(1).get<double>(), -9.81);
    EXPECT_EQ(Engine::ContentRoot::Of(runtime).settings("audio"), nullptr);
}

TEST_F(ContentSceneManager, ALoadHappensAtTheEndOfTheFrameAndRunsTheLifecycleInOrder) {
    ASSERT_TRUE(scenes->LoadScene(0));
    EXPECT_EQ(scenes->activeSceneName(), "Untitled");
    runtime.Frame(Frame60);

    EXPECT_EQ(scenes->activeSceneName(), "Boot");
    EXPECT_EQ(scenes->activeSceneBuildIndex(), 0);
    EXPECT_EQ(scenes->activeScenePath(), "Scenes/Boot.json");
    EXPECT_THAT(changes, ElementsAre("Boot"));
    // File order depth first, with references bound before the first OnCreate.
    EXPECT_THAT(journal(), ElementsAre("first:create peer=Last", "child:create", "last:create"));
    EXPECT_FLOAT_EQ(runtime.time().timeSinceLevelLoad(), 0.0f);

    journal().clear();
    runtime.Frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("child:start", "first:start", "last:start", "child:step", "first:step",
                                       "last:step"));
}

TEST_F(ContentSceneManager, ALoadByNameReplacesTheActiveScene) {
    LoadNow("Boot");
    runtime.Frame(Frame60);
    journal().clear();

    LoadNow("Arena");
    EXPECT_EQ(scenes->activeSceneBuildIndex(), 2);
    EXPECT_EQ(runtime.activeScene().rootCount(), 1u);
    EXPECT_THAT(HooksBesidesSteps(),
                ElementsAre("first:destroyed", "child:destroyed", "last:destroyed", "arena:create"));
    EXPECT_THAT(changes, ElementsAre("Boot", "Arena"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ContentSceneManager, ComponentsThatOnDestroyedAddsToALeavingSceneDoNotReachTheNextOne) {
    LoadNow("Arena");
    runtime.Frame(Frame60);
    journal().clear();
    LoadNow("Boot");
    runtime.Frame(Frame60);
    // The added component never gets OnCreate: it goes with the object it was added to.
    EXPECT_THAT(HooksBesidesSteps(), ElementsAre("arena:destroyed", "first:create peer=Last", "child:create",
                                                 "last:create", "child:start", "first:start", "last:start"));
    EXPECT_EQ(runtime.liveComponentCount(), 4u);
}

TEST_F(ContentSceneManager, AnAsynchronousLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    LoadNow("Boot");
    std::shared_ptr<Engine::SceneLoadOperation> operation = scenes->LoadSceneAsync("Arena");
    ASSERT_NE(operation, nullptr);
    operation->SetAllowSceneActivation(false);
    // The worker may already have read the file by now: what is certain is that it is not done.
    EXPECT_LE(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());

    FramesUntilReady(*operation);
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(Frame60);
        progress.push_back(operation->progress());
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(scenes->activeSceneName(), "Boot");

    journal().clear();
    operation->SetAllowSceneActivation(true);
    runtime.Frame(Frame60);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_THAT(operation->errors(), IsEmpty());
    EXPECT_EQ(scenes->activeSceneName(), "Arena");
    EXPECT_THAT(changes, ElementsAre("Boot", "Arena"));
    EXPECT_THAT(HooksBesidesSteps(),
                ElementsAre("first:destroyed", "child:destroyed", "last:destroyed", "arena:create"));
    journal().clear();
    runtime.Frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("arena:start", "arena:step"));
}

TEST_F(ContentSceneManager, ObjectsMarkedToSurviveKeepTheirStateAndReferences) {
    LoadNow("Boot");
    Engine::GameObject* keeper = runtime.activeScene().FindRoot("Keeper");
    ASSERT_NE(keeper, nullptr);
    Holder* holder = keeper->GetComponent<Holder>();
    ASSERT_TRUE(holder->otherObject);
    holder->state = 7;
    runtime.DontDestroyOnLoad(*keeper);

    LoadNow("Arena");
    ASSERT_EQ(runtime.persistentScene().FindRoot("Keeper"), keeper);
    EXPECT_EQ(holder->state, 7);
    EXPECT_EQ(holder->friendObject.Get(), &keeper->GetChild(0));
    // What it referred to in the old scene is gone.
    EXPECT_FALSE(holder->otherObject);
    EXPECT_EQ(runtime.FindObjectOfType<Holder>(), holder);
}

} // namespace
} // namespace ContentTest
