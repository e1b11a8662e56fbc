// Named methods: registration, calls by name, Invoke after a scaled delay, CancelInvoke, a countdown
// that re-invokes itself, and the warning for a name no method has.
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Runs methods of a component by the names registered in its type description, at once or after a
// delay in scaled time. The component must be registered with the runtime before its names can be
// found, which the fixture does along with attaching a log sink that captures warnings. Tests then
// schedule or send a name, advance the clock in 60 fps frames, and read the counters and texts the
// methods left behind.
class Countdown : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Countdown>& type) {
        type.Name("Countdown")
            .Method("Tick", &Countdown::Tick)
            .Method("Ring", &Countdown::Ring)
            .Method("SetCount", &Countdown::SetCount)
            .Method("Say", &Countdown::Say);
    }

    void Tick() {
        ticks.push_back(time().time());
        // Starting from a count of 3, the ticks leave 2, 1 and 0. The last one does not schedule
        // again, so there are three ticks in all.
        if (--count > 0)
            Invoke("Tick", 1.0f);
    }
    void Ring() { ++rings; }
    void SetCount(int value) { count = value; }
    void Say(const std::string& text) { said = text; }

    int count = 3;
    int rings = 0;
    std::vector<float> ticks;
    std::string said;
};

class InvokeTest : public ::testing::Test {
protected:
    InvokeTest() {
        runtime.types().Register<Countdown>();
        runtime.log().AddSink(capture);
    }
    // Adding a half before the cast rounds to the nearest frame, so 0.5 s gives 30 frames even if
    // the product falls slightly below 30.
    void RunSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame)
            runtime.Frame(Frame60);
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
};

TEST_F(InvokeTest, CountdownReschedulesItselfOncePerSecond) {
    Countdown& countdown = runtime.CreateObject("Clock").AddComponent<Countdown>();
    countdown.Invoke("Tick", 1.0f);
    // Two seconds beyond the last expected tick, so that a fourth one would show.
    RunSeconds(5.0f);

    ASSERT_EQ(countdown.ticks.size(), 3u);
    EXPECT_NEAR(countdown.ticks[0], 1.0f, 1e-4f);
    // Each delay counts from the tick before it, so a tick that came one frame late, about 0.017
    // s, would break this tolerance.
    EXPECT_NEAR(countdown.ticks[1], 2.0f, 1e-4f);
    EXPECT_NEAR(countdown.ticks[2], 3.0f, 1e-4f);
}

TEST_F(InvokeTest, CancelInvokeStopsOnlyTheNamedMethod) {
    Countdown& countdown = runtime.CreateObject("Clock").AddComponent<Countdown>();
    countdown.Invoke("Tick", 1.0f);
    countdown.Invoke("Ring", 1.0f);
    EXPECT_TRUE(countdown.IsInvoking("Tick"));
    // Both invocations are due at the same moment on the same component, so only the name tells
    // them apart.
    countdown.CancelInvoke("Tick");
    EXPECT_FALSE(countdown.IsInvoking("Tick"));
    RunSeconds(2.0f);
    EXPECT_TRUE(countdown.ticks.empty());
    EXPECT_EQ(countdown.rings, 1);
}

TEST_F(InvokeTest, ScaledDelayWaitsWhileTimeIsFrozen) {
    Countdown& countdown = runtime.CreateObject("Clock").AddComponent<Countdown>();
    countdown.Invoke("Ring", 0.5f);
    // The scale changes while the call is already pending. 120 frames then add no scaled time, and
    // the full half second is still to wait afterwards.
    runtime.time().SetTimeScale(0.0f);
    RunSeconds(2.0f);
    EXPECT_EQ(countdown.rings, 0);
    runtime.time().SetTimeScale(1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(countdown.rings, 1);
}

TEST_F(InvokeTest, MethodsAreCalledByNameWithTheirArgument) {
    Engine::GameObject& object = runtime.CreateObject("Clock");
    Countdown& countdown = object.AddComponent<Countdown>();
    // SendMessage goes through the object, while CallMethod below addresses the component
    // directly.
    object.SendMessage("SetCount", 7);
    countdown.CallMethod("Say", std::string("hello"));
    EXPECT_EQ(countdown.count, 7);
    EXPECT_EQ(countdown.said, "hello");
}

TEST_F(InvokeTest, UnknownNameWarnsNamingTheObjectAndTheMethod) {
    Engine::GameObject& parent = runtime.CreateObject("Level");
    Countdown& countdown = runtime.CreateObject("Clock", &parent).AddComponent<Countdown>();
    // No frame runs in this test, so the warning has to come from the Invoke call itself and not
    // when the delay ends.
    countdown.Invoke("Explode", 1.0f);
    parent.GetChild(0).SendMessage("Vanish");

    EXPECT_THAT(capture->Entries().size(), 2u);
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning, "No method \"Explode\" on object \"Level/Clock\""),
              1);
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning, "No method \"Vanish\" on object \"Level/Clock\""), 1);
}

TEST_F(InvokeTest, InvocationOfADestroyedComponentNeverRuns) {
    Engine::GameObject& object = runtime.CreateObject("Clock");
    Countdown& countdown = object.AddComponent<Countdown>();
    countdown.Invoke("Tick", 0.5f);
    // The call is still pending here. Its half second passes within the frames below, after the
    // component has been freed.
    runtime.Destroy(object);
    RunSeconds(1.0f);
    SUCCEED() << "no call into freed memory (the sanitizers would report it)";
}

} // namespace
} // namespace EngineTest
