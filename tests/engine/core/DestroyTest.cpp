// Deferred destruction: hooks stop at once, OnDestroyed runs, children go too, references read empty
// at once and memory is freed at the end of the step or frame, also when a hook destroys mid-pass.
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Destroys objects and components from outside and from inside hooks, and checks two separate
// moments: when they count as dead, and when their memory goes. Recorder components write their
// hooks into a journal shared by the fixture, which most tests clear after a first frame so that
// only the entries around the destruction remain. References, lookups and root counts are read
// before and after the next frame to tell the two moments apart. Small components that destroy or
// build within their own hooks cover changes made in the middle of a pass.
class DestroyTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(DestroyTest, DestroyedParentAndChildStopAtOnceRunOnDestroyedAndAreFreedAtTheEndOfTheFrame) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    Engine::GameObject& child = runtime.CreateObject("Child", &parent);
    Recorder& parentRecorder = parent.AddComponent<Recorder>(journal, "P");
    child.AddComponent<Recorder>(journal, "C");
    runtime.Frame(Frame60);
    journal->clear();

    Engine::Ref<Engine::GameObject> parentRef(&parent);
    Engine::Ref<Engine::GameObject> childRef(&child);
    Engine::Ref<Recorder> recorderRef(&parentRecorder);
    // A weak pointer watches the child's life record without keeping it alive, so it can still be
    // asked after the child itself is freed.
    std::weak_ptr<const Engine::ObjectLife> life = child.life();
    runtime.Destroy(parent);

    // The parent's hook runs before the child's, and both run inside Destroy, before any frame.
    EXPECT_THAT(*journal, ElementsAre("P:destroyed", "C:destroyed"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(runtime.activeScene().rootCount(), 1u) << "memory is freed only at the end of the frame";

    runtime.Frame(Frame60);
    // The frame adds nothing: dead recorders get no frame hook, and OnDestroyed does not run a
    // second time.
    EXPECT_THAT(*journal, ElementsAre("P:destroyed", "C:destroyed"));
    EXPECT_EQ(runtime.activeScene().rootCount(), 0u);
    EXPECT_EQ(runtime.liveComponentCount(), 0u);
    // Both outcomes are accepted, since the record may be gone or may still exist but be marked
    // dead.
    EXPECT_TRUE(life.expired() || !life.lock()->alive);
}

// Destroys its victim in a physics step. The Ref reads empty once the victim is dead, so later
// steps do nothing.
class DestroyOther : public Engine::Component {
public:
    explicit DestroyOther(Engine::GameObject* victim) : victim_(victim) {}
    void OnPhysicsStep() override {
        if (Engine::GameObject* victim = victim_.Get())
            runtime().Destroy(*victim);
    }

private:
    Engine::Ref<Engine::GameObject> victim_;
};

TEST_F(DestroyTest, ObjectDestroyedByAnEarlierHookOfTheSamePassGetsNoHookAndIsFreedAtTheEndOfTheStep) {
    // The object is made first so that its address can be handed to the killer. Its Recorder is
    // added after DestroyOther, and that puts it later in the pass.
    Engine::GameObject& victim = runtime.CreateObject("Victim");
    runtime.CreateObject("Killer").AddComponent<DestroyOther>(&victim);
    // The victim is created after the killer, so it comes later in the same pass.
    victim.AddComponent<Recorder>(journal, "V");
    // Half of a 60 fps frame is about 0.008 s, less than the 0.02 s step, so components start but
    // the killer does not act yet.
    runtime.Frame(Frame60 / 2);
    journal->clear();

    runtime.Frame(0.02f);
    // Neither a step nor a frame entry follows, although the victim's turn in the pass was still
    // to come.
    EXPECT_THAT(*journal, ElementsAre("V:destroyed"));
    EXPECT_EQ(runtime.activeScene().rootCount(), 1u);
}

// Destroys the object whose hook is still running. This works because the memory stays until the
// end of the frame.
class SelfDestroyer : public Engine::Component {
public:
    void OnFrame() override { runtime().Destroy(gameObject()); }
};

TEST_F(DestroyTest, ObjectMayDestroyItselfInItsOwnHook) {
    runtime.CreateObject("Self").AddComponent<SelfDestroyer>();
    runtime.Frame(Frame60);
    EXPECT_EQ(runtime.activeScene().rootCount(), 0u);
}

TEST_F(DestroyTest, DelayedDestroyHappensAtItsScaledTime) {
    Engine::GameObject& object = runtime.CreateObject("Later");
    object.AddComponent<Recorder>(journal, "L");
    Engine::Ref<Engine::GameObject> ref(&object);
    runtime.Destroy(object, 0.5f);

    // 29 frames of 1/60 s make about 0.483 s, short of the delay. The thirtieth frame reaches 0.5
    // s.
    for (int frame = 0; frame < 29; ++frame)
        runtime.Frame(Frame60);
    EXPECT_TRUE(ref) << "not yet at 29 frames";
    EXPECT_THAT(*journal, Not(Contains("L:destroyed")));

    runtime.Frame(Frame60);
    EXPECT_FALSE(ref);
    EXPECT_THAT(*journal, Contains("L:destroyed"));
}

TEST_F(DestroyTest, DestroyedComponentAloneLeavesItsObject) {
    Engine::GameObject& object = runtime.CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "R");
    Recorder& other = object.AddComponent<Recorder>(journal, "O");
    runtime.Frame(0.02f);
    journal->clear();

    runtime.Destroy(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), &other);
    runtime.Frame(0.02f);
    EXPECT_THAT(*journal, ElementsAre("R:destroyed", "O:step", "O:frame"));
    EXPECT_EQ(object.components().size(), 1u);
}

TEST_F(DestroyTest, ActivatingASceneDestroysTheOldObjectsButKeepsPersistentOnes) {
    Engine::GameObject& stays = runtime.CreateObject("Stays");
    stays.AddComponent<Recorder>(journal, "S");
    runtime.DontDestroyOnLoad(stays);
    runtime.CreateObject("Goes").AddComponent<Recorder>(journal, "G");
    runtime.Frame(0.02f);
    journal->clear();

    // The old scene's objects are destroyed within this call, so their hook is in the journal
    // before another frame runs.
    runtime.ActivateScene(runtime.NewScene("Next"));
    EXPECT_THAT(*journal, ElementsAre("G:destroyed"));
    EXPECT_EQ(runtime.activeScene().name(), "Next");
    EXPECT_EQ(runtime.FindObjectOfType<Recorder>(), stays.GetComponent<Recorder>());
    runtime.Frame(0.02f);
    EXPECT_THAT(*journal, ElementsAre("G:destroyed", "S:step", "S:frame"));
}

// An OnDestroyed hook that builds on its dying object: what it adds never comes alive.
class Rebuilder : public Engine::Component {
public:
    explicit Rebuilder(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void OnDestroyed() override {
        // Covers both ways to grow a dying object: a component on it, and a new child with a
        // component of its own.
        gameObject().AddComponent<Recorder>(journal_, "added");
        runtime().CreateObject("Late", &gameObject()).AddComponent<Recorder>(journal_, "late");
    }

private:
    std::shared_ptr<Journal> journal_;
};

TEST_F(DestroyTest, WhatAnOnDestroyedHookAddsToItsDyingObjectIsDeadAndFreedWithIt) {
    Engine::GameObject& object = runtime.CreateObject("Object");
    object.AddComponent<Rebuilder>(journal);
    runtime.Frame(0.02f);

    runtime.Destroy(object);
    // The Rebuilder and the Recorder it added are both still in the list, because no frame has
    // freed them yet.
    ASSERT_EQ(object.components().size(), 2u);
    EXPECT_FALSE(object.components().back()->alive());
    EXPECT_FALSE(object.GetChild(0).alive());
    runtime.Frame(0.02f);
    // Not even a create entry appears, so the added recorders never had a hook run.
    EXPECT_THAT(*journal, ElementsAre());
    EXPECT_EQ(runtime.activeScene().rootCount(), 0u);
    EXPECT_EQ(runtime.liveComponentCount(), 0u);
}

} // namespace
} // namespace EngineTest
