// The lifecycle order every later component relies on: all OnCreate before any OnStart, OnStart by
// execution order then creation order and before the first physics step, late objects and inactive
// objects.
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Records the hooks of components built in a batch, outside one, or by another component's hook,
// and compares the journal with the expected order. In a batch, creates wait for the commit, while
// outside one they run as each component is added; starts wait for the next frame in both cases.
// Frame lengths are chosen against the 0.02 s physics step, so a test decides whether its frame
// holds a step. Further tests hold hooks back by deactivating, disabling or abandoning.
class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        runtime.types().Register<OrderedRecorder<-10>>();
        runtime.types().Register<OrderedRecorder<5>>();
    }

    // Builds objects the way a scene load does: a batch, committed at once.
    void BuildBatch() {
        // Creation order A, B, C, D disagrees with execution order on purpose: A has 5, C has -10,
        // and B and D have the default. Sorting by creation alone would therefore show.
        runtime.BeginBatch();
        runtime.CreateObject("A").AddComponent<OrderedRecorder<5>>(journal, "A");
        runtime.CreateObject("B").AddComponent<Recorder>(journal, "B");
        runtime.CreateObject("C").AddComponent<OrderedRecorder<-10>>(journal, "C");
        runtime.CreateObject("D").AddComponent<Recorder>(journal, "D");
        runtime.CommitBatch();
    }

    Engine::Runtime runtime;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(LifecycleTest, EveryCreateRunsBeforeAnyStartAndStartsFollowExecutionOrderThenCreationOrder) {
    BuildBatch();
    runtime.Frame(Frame60 * 2);

    // Guards the range below, which would run past the end of a shorter journal.
    ASSERT_GE(journal->size(), 8u);
    // C starts first with -10, then B and D in creation order, then A with 5.
    EXPECT_THAT(Journal(journal->begin(), journal->begin() + 8),
                ElementsAre("A:create", "B:create", "C:create", "D:create", "C:start", "B:start", "D:start",
                            "A:start"));
}

TEST_F(LifecycleTest, StartsRunBeforeTheFirstPhysicsStepAndHooksKeepTheSameOrder) {
    BuildBatch();
    runtime.Frame(0.02f);

    // Skips the four create entries. The frame is exactly one step long, so each component has one
    // step and one frame entry.
    EXPECT_THAT(Journal(journal->begin() + 4, journal->end()),
                ElementsAre("C:start", "B:start", "D:start", "A:start", "C:step", "B:step", "D:step",
                            "A:step", "C:frame", "B:frame", "D:frame", "A:frame"));
}

TEST_F(LifecycleTest, ComponentAddedOutsideABatchIsCreatedAtOnceAndStartedBeforeItsFirstHook) {
    runtime.CreateObject("Late").AddComponent<Recorder>(journal, "Late");
    EXPECT_THAT(*journal, ElementsAre("Late:create"));

    // 1/60 s is shorter than a step, so the start is followed directly by the frame hook.
    runtime.Frame(Frame60);
    EXPECT_THAT(*journal, ElementsAre("Late:create", "Late:start", "Late:frame"));
}

// The hook lists are kept in order as components come and go: those added later take their places
// among the earlier ones by execution order, and a destroyed one leaves the rest in theirs.
TEST_F(LifecycleTest, ComponentsAddedInLaterFramesTakeTheirPlacesInTheHookOrder) {
    BuildBatch();
    // Takes a place in the same order group as C and is destroyed a frame later, so the list has
    // to close the gap without disturbing the others.
    Engine::GameObject& gone = runtime.CreateObject("Gone");
    gone.AddComponent<OrderedRecorder<-10>>(journal, "Gone");
    runtime.Frame(Frame60);
    runtime.Destroy(gone);
    runtime.Frame(Frame60);
    runtime.CreateObject("E").AddComponent<OrderedRecorder<5>>(journal, "E");
    runtime.CreateObject("F").AddComponent<OrderedRecorder<-10>>(journal, "F");
    runtime.Frame(Frame60);
    runtime.CreateObject("G").AddComponent<Recorder>(journal, "G");
    // Taken after G's create, so only what the last frame writes is examined.
    const std::size_t before = journal->size();
    runtime.Frame(Frame60);

    Journal frames;
    // Keeps only the frame hooks, since this frame also writes G's start and may hold a physics
    // step.
    for (auto entry = journal->begin() + static_cast<std::ptrdiff_t>(before); entry != journal->end();
         ++entry)
        if (entry->ends_with(":frame"))
            frames.push_back(*entry);
    // F joins C at -10, G comes after B and D at the default, and E follows A at 5.
    EXPECT_THAT(frames,
                ElementsAre("C:frame", "F:frame", "B:frame", "D:frame", "G:frame", "A:frame", "E:frame"));
}

// Creates one recorder in its first frame hook. The flag keeps later frames from adding more, and
// it writes nothing to the journal itself.
class Spawner : public Engine::Component {
public:
    explicit Spawner(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void OnFrame() override {
        if (spawned_)
            return;
        spawned_ = true;
        runtime().CreateObject("Spawned").AddComponent<Recorder>(journal_, "Spawned");
    }

private:
    std::shared_ptr<Journal> journal_;
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ObjectSpawnedDuringAFrameStartsBeforeTheNextStepOrFrameNotDuringThisOne) {
    runtime.CreateObject("Spawner").AddComponent<Spawner>(journal);
    // Two frames of 0.01 s add up to one step, so the step falls in the second frame, after the
    // spawned object's start.
    runtime.Frame(0.01f);
    EXPECT_THAT(*journal, ElementsAre("Spawned:create"));

    runtime.Frame(0.01f);
    EXPECT_THAT(*journal, ElementsAre("Spawned:create", "Spawned:start", "Spawned:step", "Spawned:frame"));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    parent.SetActive(false);
    // The child is itself active and is held back only by its parent. It still gets its create,
    // but no start.
    Engine::GameObject& child = runtime.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "Child");
    // Long enough for two steps, so the missing hooks are not due to a lack of time.
    runtime.Frame(0.04f);
    EXPECT_THAT(*journal, ElementsAre("Child:create"));
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    runtime.Frame(0.01f);
    EXPECT_THAT(*journal, ElementsAre("Child:create", "Child:start", "Child:frame"));
}

TEST_F(LifecycleTest, DisabledComponentWaitsForItsStartAndGetsNoHooks) {
    Recorder& recorder = runtime.CreateObject("Object").AddComponent<Recorder>(journal, "R");
    // The component was added enabled and outside a batch, so its create has already run.
    recorder.SetEnabled(false);
    runtime.Frame(0.04f);
    EXPECT_THAT(*journal, ElementsAre("R:create"));

    recorder.SetEnabled(true);
    runtime.Frame(0.01f);
    EXPECT_THAT(*journal, ElementsAre("R:create", "R:start", "R:frame"));
}

// Searches from OnCreate and keeps the result, so the test can see what existed at that moment.
class Finder : public Engine::Component {
public:
    void OnCreate() override { found = FindObjectOfType<Recorder>(); }
    Recorder* found = nullptr;
};

// Outside a batch, the finder's create would run as it is added, before the Later object exists,
// and would find nothing.
TEST_F(LifecycleTest, ComponentCreatedInABatchFindsObjectsBuiltAfterItFromOnCreate) {
    runtime.BeginBatch();
    Finder& finder = runtime.CreateObject("Finder").AddComponent<Finder>();
    Recorder& later = runtime.CreateObject("Later").AddComponent<Recorder>(journal, "Later");
    runtime.CommitBatch();

    EXPECT_EQ(finder.found, &later);
}

TEST_F(LifecycleTest, AbandonedBatchRunsNoHooks) {
    // This scene is never activated, so the object below has to name it explicitly.
    auto scene = runtime.NewScene("Broken");
    runtime.BeginBatch();
    runtime.CreateObject(*scene, "A").AddComponent<Recorder>(journal, "A");
    runtime.AbandonBatch();
    runtime.DiscardScene(std::move(scene));
    runtime.Frame(0.05f);

    EXPECT_TRUE(journal->empty());
    // Discarding the scene also removes the component that was added but never got its create.
    EXPECT_EQ(runtime.liveComponentCount(), 0u);
}

} // namespace
} // namespace EngineTest
