// Routines: the first step runs at once, then scaled waits, unscaled waits and next-frame waits
// resume in the routine phase; a routine ends with its object, destroyed or deactivated.
#include "Recorder.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

class Waiter : public Engine::Component {
public:
    enum class Kind { Scaled, Unscaled, NextFrame };
    explicit Waiter(Kind kind) : kind_(kind) {}

    void OnStart() override { StartRoutine(Body()); }
    int steps = 0;

private:
    // The count shows how far the routine has come: 1 before the chosen wait, 2 after it, 3 after
    // one more frame. The body reaches the component through this, so it must not be resumed once
    // the component is gone.
    Engine::Routine Body() {
        ++steps;
        if (kind_ == Kind::Scaled)
            co_await Engine::WaitSeconds{0.5f};
        else if (kind_ == Kind::Unscaled)
            co_await Engine::WaitUnscaledSeconds{0.5f};
        else
            co_await Engine::NextFrame{};
        ++steps;
        co_await Engine::NextFrame{};
        ++steps;
    }

    Kind kind_;
};

// Frames of 1/60 s after the one in which the routine started, until its second step has run.
int FramesUntilSecondStep(Engine::Runtime& runtime, Waiter& waiter) {
    int frames = 0;
    // The cap keeps a routine that never resumes from hanging the test; the 1000 returned then
    // fails the caller's comparison. Callers run the starting frame first, or it would be counted
    // too.
    while (waiter.steps < 2 && frames < 1000) {
        runtime.Frame(Frame60);
        ++frames;
    }
    return frames;
}

TEST(Routine, FirstStepRunsAtOnceAndAScaledWaitResumesAtItsTime) {
    Engine::Runtime runtime;
    Waiter& waiter = runtime.CreateObject("W").AddComponent<Waiter>(Waiter::Kind::Scaled);
    runtime.Frame(Frame60);
    EXPECT_EQ(waiter.steps, 1);
    // 0.5 s at 1/60 s a frame is 30 frames.
    EXPECT_EQ(FramesUntilSecondStep(runtime, waiter), 30);
    // The second step is followed by a wait for one frame, after which the body runs off its end
    // and the runtime no longer lists the routine.
    runtime.Frame(Frame60);
    EXPECT_EQ(waiter.steps, 3);
    EXPECT_EQ(runtime.routines().size(), 0u);
}

TEST(Routine, ScaledWaitFreezesAtTimeScaleZeroWhileAnUnscaledWaitGoesOn) {
    Engine::Runtime runtime;
    Waiter& scaled = runtime.CreateObject("S").AddComponent<Waiter>(Waiter::Kind::Scaled);
    Waiter& unscaled = runtime.CreateObject("U").AddComponent<Waiter>(Waiter::Kind::Unscaled);
    runtime.Frame(Frame60);
    runtime.time().SetTimeScale(0.0f);

    EXPECT_EQ(FramesUntilSecondStep(runtime, unscaled), 30);
    EXPECT_EQ(scaled.steps, 1);
    runtime.time().SetTimeScale(1.0f);
    // No scaled time passed in the 30 frozen frames, so the full 0.5 s is still to wait.
    EXPECT_EQ(FramesUntilSecondStep(runtime, scaled), 30);
}

TEST(Routine, NextFrameResumesInTheFollowingFrame) {
    Engine::Runtime runtime;
    Waiter& waiter = runtime.CreateObject("N").AddComponent<Waiter>(Waiter::Kind::NextFrame);
    runtime.Frame(Frame60);
    EXPECT_EQ(FramesUntilSecondStep(runtime, waiter), 1);
}

TEST(Routine, EndsWhenItsObjectIsDestroyedOrDeactivated) {
    Engine::Runtime runtime;
    Engine::GameObject& doomed = runtime.CreateObject("Doomed");
    Waiter& destroyed = doomed.AddComponent<Waiter>(Waiter::Kind::Scaled);
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    Waiter& deactivated = runtime.CreateObject("Child", &parent).AddComponent<Waiter>(Waiter::Kind::Scaled);
    runtime.Frame(Frame60);
    ASSERT_EQ(runtime.routines().size(), 2u);

    parent.SetActive(false);
    // Deactivating the parent ends the child's routine at once, with no frame in between.
    EXPECT_EQ(runtime.routines().size(), 1u);
    runtime.Destroy(doomed);
    runtime.Frame(Frame60);
    EXPECT_EQ(runtime.routines().size(), 0u);

    // 60 frames are 1 s, twice the wait, so the count would pass 1 if the routine went on or
    // OnStart ran again.
    parent.SetActive(true);
    for (int frame = 0; frame < 60; ++frame)
        runtime.Frame(Frame60);
    EXPECT_EQ(deactivated.steps, 1);
    (void)destroyed;
}

} // namespace
} // namespace EngineTest
