// The loop's clock: how many physics steps a frame runs for a delta and a time scale, what time
// scale 0 stops and what it does not, and the order of the phases inside one frame.
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Feeds the runtime frames of chosen length and checks how time turns into physics steps, clock
// readings and phases. Scaled time is collected and spent in steps of 0.02 s, with the remainder
// kept for the next frame, while unscaled time runs on regardless of the time scale. Later tests
// let probes append to one journal from components, systems, input and routines, which fixes the
// order of the phases, and then replace a system while the loop is walking over them.
class StepCounter : public Engine::Component {
public:
    void OnPhysicsStep() override {
        ++steps;
        stepDelta = time().deltaTime();
    }
    int steps = 0;
    float stepDelta = 0.0f;
};

// One row of the table below: the same delta is fed for a number of frames at a fixed time scale,
// and the total of steps is compared.
struct StepCase {
    float frameDelta;
    float timeScale;
    int frames;
    int expectedSteps;
};

class LoopStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(LoopStepsTest, PhysicsStepsFollowScaledTime) {
    const StepCase& c = GetParam();
    Engine::Runtime runtime;
    StepCounter& counter = runtime.CreateObject("Counter").AddComponent<StepCounter>();
    runtime.time().SetTimeScale(c.timeScale);
    for (int frame = 0; frame < c.frames; ++frame)
        runtime.Frame(c.frameDelta);
    EXPECT_EQ(counter.steps, c.expectedSteps);
}

// Expected steps are frames times delta times scale, divided by 0.02. For the leftover row, the
// first 0.05 s gives 2 steps and keeps 0.01 s, and the second then has 0.06 s for 3 more. For the
// capped row, one second would be 50 steps, but a single frame stops at 8.
INSTANTIATE_TEST_SUITE_P(Loop, LoopStepsTest,
                         ::testing::Values(StepCase{1.0f / 60.0f, 1.0f, 60, 50},  // 1 s of 60 fps
                                           StepCase{0.02f, 1.0f, 10, 10},         // one step per frame
                                           StepCase{0.01f, 1.0f, 1, 0},           // not yet a whole step
                                           StepCase{0.05f, 1.0f, 2, 5},           // leftover carries over
                                           StepCase{1.0f / 60.0f, 0.5f, 60, 25},  // slow motion
                                           StepCase{1.0f / 60.0f, 2.0f, 30, 50},  // fast forward
                                           StepCase{1.0f, 1.0f, 1, 8},            // capped at 8 per frame
                                           StepCase{1.0f / 60.0f, 0.0f, 60, 0})); // frozen

TEST(Loop, TimeScaleZeroStopsScaledTimeButNotUnscaledTime) {
    Engine::Runtime runtime;
    runtime.time().SetTimeScale(0.0f);
    for (int frame = 0; frame < 30; ++frame)
        runtime.Frame(Frame60);
    EXPECT_FLOAT_EQ(runtime.time().time(), 0.0f);
    EXPECT_FLOAT_EQ(runtime.time().deltaTime(), 0.0f);
    // 30 frames of 1/60 s make half a second, although scaled time has not moved.
    EXPECT_NEAR(runtime.time().unscaledTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(runtime.time().unscaledDeltaTime(), Frame60, 1e-7f);
}

TEST(Loop, DeltaTimeInsideAPhysicsStepIsTheStepLength) {
    Engine::Runtime runtime;
    StepCounter& counter = runtime.CreateObject("Counter").AddComponent<StepCounter>();
    runtime.Frame(0.05f);
    // The step hook reads the step length. Once the frame is over, the same clock gives the whole
    // frame's delta again.
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
    EXPECT_FLOAT_EQ(runtime.time().deltaTime(), 0.05f);
}

TEST(Loop, TimeSinceLevelLoadRestartsWhenASceneIsActivated) {
    Engine::Runtime runtime;
    for (int frame = 0; frame < 60; ++frame)
        runtime.Frame(Frame60);
    EXPECT_NEAR(runtime.time().timeSinceLevelLoad(), 1.0f, 1e-5f);
    runtime.ActivateScene(runtime.NewScene("Next"));
    // The restart happens in the activation itself, as no frame has run since.
    EXPECT_FLOAT_EQ(runtime.time().timeSinceLevelLoad(), 0.0f);
    runtime.Frame(Frame60);
    EXPECT_NEAR(runtime.time().timeSinceLevelLoad(), Frame60, 1e-6f);
}

// Journals each phase of the loop it can see, to pin their order within one frame.
class PhaseProbe : public Engine::Component, public Engine::EngineSystem {
public:
    explicit PhaseProbe(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    // Invoke looks methods up by name, so without this entry the zero delay call below would not
    // find its target.
    static void Describe(Engine::TypeBuilder<PhaseProbe>& type) {
        type.Method("Invoked", &PhaseProbe::Invoked);
    }

    void OnStart() override {
        journal_->push_back("start");
        // The routine runs up to its first wait here, so its journal entry belongs to the next
        // frame.
        StartRoutine(Waiter());
        // A delay of zero does not call at once: the method runs later in the same frame, after
        // the systems.
        Invoke("Invoked", 0.0f);
    }
    void OnPhysicsStep() override { journal_->push_back("step hook"); }
    void OnFrame() override { journal_->push_back("frame hook"); }
    void PhysicsStep(float) override { journal_->push_back("system step"); }
    void Frame(float, float) override { journal_->push_back("system frame"); }
    void EndOfFrame() override { journal_->push_back("end of frame"); }
    void Invoked() { journal_->push_back("invoke"); }

private:
    Engine::Routine Waiter() {
        co_await Engine::NextFrame{};
        journal_->push_back("routine");
    }

    std::shared_ptr<Journal> journal_;
};

// Notes when the loop asks for input and answers with a default sample.
class InputProbe : public Engine::InputSource {
public:
    explicit InputProbe(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    Engine::PointerSample Sample(const Engine::Time&) override {
        journal_->push_back("input");
        return {};
    }

private:
    std::shared_ptr<Journal> journal_;
};

TEST(Loop, PhasesOfAFrameRunInTheBindingOrder) {
    Engine::Runtime runtime;
    runtime.types().Register<PhaseProbe>();
    auto journal = std::make_shared<Journal>();
    PhaseProbe& probe = runtime.CreateObject("Probe").AddComponent<PhaseProbe>(journal);
    // AddService takes ownership of what it is given, but the probe already belongs to its object.
    // This stand-alone system is owned by the runtime instead and passes the calls on, so the
    // probe has to live as long as frames run.
    struct Forwarder : Engine::EngineSystem {
        explicit Forwarder(PhaseProbe& target) : target(target) {}
        void PhysicsStep(float step) override { target.PhysicsStep(step); }
        void Frame(float scaled, float unscaled) override { target.Frame(scaled, unscaled); }
        void EndOfFrame() override { target.EndOfFrame(); }
        PhaseProbe& target;
    };
    runtime.AddService(std::make_unique<Forwarder>(probe), 0);
    runtime.input().SetSource(std::make_shared<InputProbe>(journal));

    // Each frame is exactly one step long, so the step phases appear once per frame.
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    // The start and the invoke appear only in the first frame. The routine appears only in the
    // second, between the frame hooks and the systems.
    EXPECT_THAT(*journal,
                ElementsAre("input", "start", "step hook", "system step", "frame hook", "system frame",
                            "invoke", "end of frame", "input", "step hook", "system step", "frame hook",
                            "routine", "system frame", "end of frame"));
}

// Replacing a service that is also a system takes the old one out of the loop, even from the
// middle of the walk over the systems.
TEST(Loop, AServiceReplacedDuringTheWalkIsCalledNoMore) {
    Engine::Runtime runtime;
    // Counts into an int owned by the test, so the number can still be read after the counter
    // itself has been replaced.
    struct Counter : Engine::EngineSystem {
        explicit Counter(int& frames) : frames(frames) {}
        void Frame(float, float) override { ++frames; }
        int& frames;
    };
    struct Replacer : Engine::EngineSystem {
        // Moving the replacement out leaves the pointer empty, so the swap happens only in the
        // first frame.
        void Frame(float, float) override {
            if (replacement)
                runtime->AddService(std::move(replacement), 1);
        }
        Engine::Runtime* runtime = nullptr;
        std::unique_ptr<Counter> replacement;
    };
    int oldFrames = 0;
    int newFrames = 0;
    runtime.AddService(std::make_unique<Counter>(oldFrames), 1);
    auto replacer = std::make_unique<Replacer>();
    replacer->runtime = &runtime;
    replacer->replacement = std::make_unique<Counter>(newFrames);
    // Added later but with the lower number, so it runs before the counter at 1 and swaps it
    // before its turn.
    runtime.AddService(std::move(replacer), 0);

    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    // Replaces the counter again, this time between frames, with one that adds to the old total.
    runtime.AddService(std::make_unique<Counter>(oldFrames), 1);
    runtime.Frame(0.02f);
    // The first frame calls neither counter: the old one is gone and the new one waits for the
    // next walk. The second frame counts once for the new one. After the swap between frames, the
    // third counts once for the old total.
    EXPECT_EQ(oldFrames, 1);
    EXPECT_EQ(newFrames, 1);
}

} // namespace
} // namespace EngineTest
