// Animator behaviour as game code and tests see it: parameters by name and by hash, triggers kept
// until a clip consumes them, clip events at their times scaled by playback speed, animators that
// are disabled or on inactive objects, Rebind, and the warning for an event method nobody has.
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorParameterType;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One step of clip time at speed 1. Tests that place an event between two multiples of it, such as
// 0.33 between 0.3 and 0.4, don't depend on how float rounding falls at a frame boundary.
constexpr float FrameDelta = 0.1f;

// Receives clip events and notes each with the frame it arrived in.
class EventReceiver : public Engine::Component {
public:
    // A clip event carries its target as a method name in a string, so a method must be listed
    // here under the name the clips use. An unlisted one would count as missing and end in the
    // warning that the Vanish test expects.
    static void Describe(Engine::TypeBuilder<EventReceiver>& type) {
        type.Name("EventReceiver")
            .Method("Splash", &EventReceiver::Splash)
            .Method("Effect", &EventReceiver::Effect)
            .Method("Say", &EventReceiver::Say)
            .Method("StopAnimator", &EventReceiver::StopAnimator)
            .Method("RebindAnimator", &EventReceiver::RebindAnimator)
            .Method("TriggerJump", &EventReceiver::TriggerJump);
    }

    void Splash() { Note("Splash"); }
    void Effect(int index) { Note("Effect " + std::to_string(index)); }
    void Say(const std::string& text) { Note("Say " + text); }
    // Runs from inside the animator's own event firing, so it changes the animator while that
    // frame's remaining events are still pending. Noting the call first keeps it on record
    // whatever the change does.
    void StopAnimator() {
        Note("StopAnimator");
        GetComponent<Animator>()->SetEnabled(false);
    }
    // Like StopAnimator, re-enters the animator during event firing, but the animator stays
    // enabled, so events dropped afterwards are dropped because of the rebind alone.
    void RebindAnimator() {
        Note("RebindAnimator");
        GetComponent<Animator>()->Rebind();
    }
    // Sets a trigger in the middle of a frame. The clip it starts is chosen in the next frame, not
    // in the one whose event called this.
    void TriggerJump() {
        Note("TriggerJump");
        GetComponent<Animator>()->SetTrigger("Jump");
    }

    // Parallel to frames: calls[i] arrived in frame frames[i]. Both grow only in Note, which keeps
    // them the same length and in order of arrival.
    std::vector<std::string> calls;
    std::vector<int> frames;

private:
    // The frame number is read while the event is being delivered, so it names the frame in
    // progress. The first runtime.Frame call counts as 1, which is why the expected frames below
    // start at 1.
    void Note(std::string call) {
        calls.push_back(std::move(call));
        frames.push_back(time().frameCount());
    }
};

// An empty trigger gives a clip that no trigger starts. Such a clip plays as the controller's
// default or through a boolParameter that the test sets on the returned value before adding it.
AnimatorController::Clip MakeClip(std::string name, std::string trigger, float duration, bool loop,
                                  std::vector<AnimatorController::ClipEvent> events = {}) {
    AnimatorController::Clip clip;
    clip.name = std::move(name);
    clip.trigger = std::move(trigger);
    clip.duration = duration;
    clip.loop = loop;
    clip.events = std::move(events);
    return clip;
}

// Only the int argument can be given here. An event for Say therefore carries the default string
// argument, which is empty, and is noted as "Say " with a trailing space.
AnimatorController::ClipEvent At(float time, std::string method, int intArgument = 0) {
    AnimatorController::ClipEvent event;
    event.time = time;
    event.method = std::move(method);
    event.intArgument = intArgument;
    return event;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Component types are registered before a test can call MakeAnimator, and the sink is attached
    // before an animator can warn. Parameter defaults are passed as floats whatever the type: 1.0f
    // reads back as the int 1 for Lane and as true for Grounded. Idle loops without events, so it
    // adds nothing to a receiver's calls.
    AnimatorTest() {
        Engine::RegisterAnimationTypes(runtime.types());
        runtime.types().Register<EventReceiver>();
        runtime.log().AddSink(capture);
        controller.AddParameter({"Speed", AnimatorParameterType::Float, 1.5f});
        controller.AddParameter({"Lane", AnimatorParameterType::Int, 1.0f});
        controller.AddParameter({"Grounded", AnimatorParameterType::Bool, 1.0f});
        controller.AddParameter({"Jump", AnimatorParameterType::Trigger, 0.0f});
        controller.AddClip(MakeClip("Idle", "", 1.0f, true));
        controller.SetDefaultClip("Idle");
    }

    // An object with a receiver and an animator bound to `controller`, as content builds it.
    Animator& MakeAnimator(std::string name = "Runner", Engine::GameObject* parent = nullptr) {
        // The members object and receiver follow the latest animator made. A test with two
        // animators must save the first receiver before the second call.
        object = &runtime.CreateObject(std::move(name), parent);
        receiver = &object->AddComponent<EventReceiver>();
        Animator& animator = object->AddComponent<Animator>();
        // The controller is bound by pointer and shared by the animators of a test. Clips added to
        // it after this call are still found, which the two Dash tests rely on.
        animator.SetController(&controller);
        return animator;
    }

    // Advances the whole runtime, so every animator in the test moves by the same count of frames.
    void Frames(int count, float delta = FrameDelta) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(delta);
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
    AnimatorController controller;
    Engine::GameObject* object = nullptr;
    EventReceiver* receiver = nullptr;
};

TEST_F(AnimatorTest, ParametersReadBackByNameAndByHashWithDeclaredDefaultsFirst) {
    Animator& animator = MakeAnimator();
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Lane"), 1);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    // Reading a trigger as a bool tells whether it is set and still waiting for a clip.
    EXPECT_FALSE(animator.GetBool("Jump"));

    // The constexpr initialiser makes the test fail to compile if Hash can no longer be evaluated
    // at compile time, so game code can keep hashes as constants.
    static constexpr int SpeedHash = Animator::Hash("Speed");
    animator.SetFloat(SpeedHash, 3.0f);
    animator.SetInteger("Lane", 2);
    animator.SetBool(Animator::Hash("Grounded"), false);
    // Lean is not declared on the controller. Its first write creates it as a float on this
    // animator, while reading an unknown name such as Missing gives zero.
    animator.SetFloat("Lean", -0.5f);

    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator.GetInteger(Animator::Hash("Lane")), 2);
    EXPECT_FALSE(animator.GetBool("Grounded"));
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::Hash("Lean")), -0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Speed"), 0) << "a float is not read as an int";
}

TEST_F(AnimatorTest, WritingAParameterAsAnotherTypeChangesNothingAndWarnsOnce) {
    Animator& animator = MakeAnimator();
    animator.SetInteger("Speed", 7);
    // A second mismatched write to the same parameter, now as a trigger. It is refused without
    // another warning, hence the single log entry checked at the end, and it does not count as a
    // set either.
    animator.SetTrigger("Speed");

    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.TriggerCount("Speed"), 0);
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning,
                             "Animator on object \"Runner\": parameter \"Speed\" is a Float, not a Int"),
              1);
    EXPECT_EQ(capture->Entries().size(), 1u);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilAClipConsumesItAndEverySetIsCounted) {
    controller.AddClip(MakeClip("Jump", "Jump", 0.5f, false));
    Animator& animator = MakeAnimator();
    // Two sets before one frame are counted separately but leave one pending trigger: a single
    // start of the Jump clip consumes both. Three frames reach 0.3 s of its 0.5 s, so Jump is
    // still the current clip when checked.
    animator.SetTrigger("Jump");
    animator.SetTrigger(Animator::Hash("Jump"));
    animator.SetTrigger("Wave");
    EXPECT_TRUE(animator.GetBool("Jump"));

    Frames(3);

    EXPECT_FALSE(animator.GetBool("Jump")) << "consumed by the Jump clip";
    EXPECT_TRUE(animator.GetBool("Wave")) << "no clip starts on Wave, so it stays set";
    EXPECT_EQ(animator.TriggerCount("Jump"), 2);
    EXPECT_EQ(animator.TriggerCount("Wave"), 1);
    EXPECT_EQ(animator.TriggerCount("Never"), 0);
    ASSERT_NE(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.currentClip()->name, "Jump");

    animator.ResetTrigger("Wave");
    EXPECT_FALSE(animator.GetBool("Wave"));
}

// One playback speed with the frames in which the events at 0.33 and 0.57 of the clip must arrive.
struct SpeedCase {
    float speed;
    // Frame k covers clip time [(k-1), k) x FrameDelta x speed.
    int splashFrame;
    int effectFrame;
};

class AnimatorEventTimingTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorEventTimingTest, EventsFireInTheFrameWhereScaledClipTimeCrossesThem) {
    // The later event is listed first, so the expected order also shows that events fire by time
    // and not by position in the list.
    controller.AddClip(
        MakeClip("Spank", "Spank", 1.0f, false, {At(0.57f, "Effect", 3), At(0.33f, "Splash")}));
    Animator& animator = MakeAnimator();
    animator.SetSpeed(GetParam().speed);
    animator.SetTrigger("Spank");

    // Enough for the slowest case: at speed 0.5 a frame advances the clip by 0.05, so its full
    // second takes 20 frames. The frames beyond that show that neither event fires twice.
    Frames(30);

    EXPECT_THAT(receiver->calls, ElementsAre("Splash", "Effect 3"));
    EXPECT_THAT(receiver->frames, ElementsAre(GetParam().splashFrame, GetParam().effectFrame));
}

// At speed 1, 0.33 lies in [0.3, 0.4), frame 4, and 0.57 in [0.5, 0.6), frame 6. At speed 2 a
// frame spans 0.2, giving [0.2, 0.4) and [0.4, 0.6), frames 2 and 3. At speed 0.5 it spans 0.05,
// giving [0.30, 0.35) and [0.55, 0.60), frames 7 and 12.
INSTANTIATE_TEST_SUITE_P(PlaybackSpeeds, AnimatorEventTimingTest,
                         ::testing::Values(SpeedCase{1.0f, 4, 6}, SpeedCase{2.0f, 2, 3},
                                           SpeedCase{0.5f, 7, 12}));

TEST_F(AnimatorTest, ClipThatEndsFiresItsEndEventAndGivesWayToTheDefaultClip) {
    controller.AddClip(MakeClip("Dive", "Dive", 0.25f, false, {At(0.0f, "Say", 0), At(0.25f, "Splash")}));
    controller.AddClip(MakeClip("Wave", "Wave", 0.2f, true, {At(0.1f, "Effect", 1)}));
    Animator& animator = MakeAnimator();
    animator.SetTrigger("Dive");

    // Dive reaches its 0.25 s end during frame 3, where the end event fires although the span is
    // cut short there. Idle takes over in frame 4.
    Frames(4);
    EXPECT_THAT(receiver->calls, ElementsAre("Say ", "Splash"));
    EXPECT_EQ(animator.currentClip()->name, "Idle");

    animator.SetTrigger("Wave");
    // Four frames play 0.4 s, two cycles of the 0.2 s clip, so the event at 0.1 is met twice.
    Frames(4);
    EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "Effect 1"), 2)
        << "a looping clip fires its events every cycle";
}

// One step size with the calls expected and, index by index, the frames they arrive in. The name
// becomes part of the test's name, so it must be unique and hold only characters valid in an
// identifier.
struct LoopStepCase {
    const char* name;
    // Binary fractions, so that clip time lands exactly on the events and on the loop point.
    float delta;
    int frames;
    std::vector<std::string> calls;
    std::vector<int> callFrames;
};

class AnimatorLoopPointTest : public AnimatorTest, public ::testing::WithParamInterface<LoopStepCase> {};

TEST_P(AnimatorLoopPointTest, EventsAtTheStartAndTheEndOfALoopFireOnceEveryCycle) {
    // The events are listed out of time order and include both ends of the loop. Time 0.5 of one
    // cycle and time 0 of the next are the same moment, and each must still fire once, the end
    // event first.
    controller.AddClip(MakeClip("Spin", "", 0.5f, true,
                                {At(0.5f, "Effect", 5), At(0.0f, "Effect", 0), At(0.25f, "Effect", 2)}));
    controller.SetDefaultClip("Spin");
    MakeAnimator();

    Frames(GetParam().frames, GetParam().delta);

    EXPECT_THAT(receiver->calls, ElementsAreArray(GetParam().calls));
    EXPECT_THAT(receiver->frames, ElementsAreArray(GetParam().callFrames));
}

// With steps of 0.125, frame 4 ends exactly on 0.5 and fires Effect 5, and frame 5 begins the
// cycle with Effect 0. With steps of 0.15625, frame 4 runs from 0.46875 to 0.625, so it fires
// Effect 5, wraps to 0.125 and fires Effect 0 on the way. Frame 7 crosses again, from 0.4375.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatorLoopPointTest,
    ::testing::Values(
        // A frame that ends on the loop point fires the end event; the start event waits for the next.
        LoopStepCase{"EndingOnTheLoopPoint",
                     0.125f,
                     9,
                     {"Effect 0", "Effect 2", "Effect 5", "Effect 0", "Effect 2", "Effect 5", "Effect 0"},
                     {1, 3, 4, 5, 7, 8, 9}},
        LoopStepCase{"CrossingTheLoopPoint",
                     0.15625f,
                     7,
                     {"Effect 0", "Effect 2", "Effect 5", "Effect 0", "Effect 2", "Effect 5", "Effect 0"},
                     {1, 2, 4, 4, 5, 7, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clip time goes 4 x 0.125 = 0.5 at rate 1, stays there for two frames at rate 0, then gains 4
// x 0.125 = 0.5 in frame 7 and stops exactly on the event at 1.0. Since a span leaves out its end,
// the event belongs to frame 8.
TEST_F(AnimatorTest, SpeedParameterChangedMidClipFiresTheEventInTheFrameTheNewRateReachesIt) {
    AnimatorController::Clip run = MakeClip("Run", "", 4.0f, true, {At(1.0f, "Splash")});
    run.speedParameter = "Speed";
    controller.AddClip(run);
    controller.SetDefaultClip("Run");
    Animator& animator = MakeAnimator();
    constexpr float Delta = 0.125f;

    animator.SetFloat("Speed", 1.0f);
    Frames(4, Delta);
    animator.SetFloat("Speed", 0.0f);
    Frames(2, Delta);
    animator.SetFloat("Speed", 4.0f);
    Frames(1, Delta);
    EXPECT_FLOAT_EQ(animator.clipTime(), 1.0f);
    EXPECT_THAT(receiver->calls, ElementsAre()) << "the event lies on the end of the span, not in it";

    // One frame now plays the rest of the clip, the next the event again.
    animator.SetFloat("Speed", 24.0f);
    Frames(2, Delta);
    EXPECT_THAT(receiver->frames, ElementsAre(8, 9));
}

TEST_F(AnimatorTest, ClipSelectionFollowsBoolsAndTriggersSetWhileAnotherClipPlays) {
    controller.AddClip(MakeClip("Dive", "Dive", 0.25f, false, {At(0.05f, "TriggerJump")}));
    controller.AddClip(MakeClip("Jump", "Jump", 0.25f, false, {At(0.0f, "Splash")}));
    AnimatorController::Clip fall = MakeClip("Fall", "", 1.0f, false);
    fall.boolParameter = "Falling";
    controller.AddClip(fall);
    Animator& animator = MakeAnimator();
    animator.SetTrigger("Dive");
    Frames(1);
    EXPECT_EQ(animator.currentClip()->name, "Dive");
    // From here both the pending Jump trigger and the Falling bool ask for a clip. The next frame
    // shows that the trigger wins, and that it cuts Dive off at 0.1 of its 0.25 s.
    animator.SetBool("Falling", true);

    Frames(1);
    EXPECT_EQ(animator.currentClip()->name, "Jump") << "started by the trigger an event of Dive set";
    EXPECT_THAT(receiver->calls, ElementsAre("TriggerJump", "Splash"));
    EXPECT_THAT(receiver->frames, ElementsAre(1, 2));
    // Jump began in frame 2 and reaches its 0.25 s end in frame 4. It remains the current clip
    // through that frame, and Fall, whose bool has been true all along, takes over in frame 5.
    Frames(2);
    EXPECT_EQ(animator.currentClip()->name, "Jump") << "a triggered clip plays to its end";
    Frames(1);
    ASSERT_EQ(animator.currentClip()->name, "Fall") << "its bool was set before Jump ended";

    // The generation changes when a clip is started, so it reveals a restart that the clip's name
    // would hide. The bool goes false and true again between frames, and clips are chosen only
    // during a frame, so the dip is never seen.
    const std::uint64_t generation = animator.clipGeneration();
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("Falling", false);
        animator.SetBool("Falling", true);
        Frames(1);
    }
    EXPECT_EQ(animator.clipGeneration(), generation) << "a bool true at every frame keeps its clip playing";
    animator.SetBool("Falling", false);
    Frames(1);
    EXPECT_EQ(animator.currentClip()->name, "Idle");
}

TEST_F(AnimatorTest, BoolClipPlaysWhileItsBoolIsTrue) {
    AnimatorController::Clip fall = MakeClip("Fall", "", 0.3f, false);
    fall.boolParameter = "Falling";
    controller.AddClip(fall);
    Animator& animator = MakeAnimator();

    animator.SetBool("Falling", true);
    // Five frames would play 0.5 s of a 0.3 s clip. Unlike a triggered clip, one held by a bool
    // does not give way to the default clip at its end.
    Frames(5);
    EXPECT_EQ(animator.currentClip()->name, "Fall");
    EXPECT_FLOAT_EQ(animator.clipTime(), 0.3f) << "a clip that does not loop holds its end";

    animator.SetBool("Falling", false);
    Frames(1);
    EXPECT_EQ(animator.currentClip()->name, "Idle");
}

TEST_F(AnimatorTest, ClipWithASpeedParameterRunsAtItsSpeedTimesTheParameter) {
    AnimatorController::Clip run = MakeClip("Run", "", 4.0f, true, {At(0.4f, "Splash")});
    run.speed = 0.5f;
    run.speedParameter = "Speed";
    controller.AddClip(run);
    controller.SetDefaultClip("Run");
    Animator& animator = MakeAnimator();
    animator.SetSpeed(2.0f);

    // The rate is animator speed 2.0 x clip speed 0.5 x parameter 1.5 = 1.5, so a frame advances
    // 0.15 and three reach 0.45. The event at 0.4 falls in the third frame, though only 0.3 s of
    // game time has passed.
    Frames(3);
    EXPECT_NEAR(animator.clipTime(), 3 * FrameDelta * 2.0f * 0.5f * 1.5f, 1e-5f) << "Speed starts at 1.5";
    EXPECT_THAT(receiver->calls, ElementsAre("Splash")) << "events fire on the clip's own time";

    animator.SetFloat("Speed", 0.0f);
    const float held = animator.clipTime();
    Frames(2);
    EXPECT_FLOAT_EQ(animator.clipTime(), held);

    animator.SetFloat("Speed", -3.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.clipTime(), held) << "a negative rate holds the clip, it never runs back";
}

TEST_F(AnimatorTest, ClipAddedToABoundControllerStartsOnATriggerMadeByItsFirstWrite) {
    Animator& animator = MakeAnimator();
    Frames(1);
    controller.AddClip(MakeClip("Dash", "Dash", 0.5f, false, {At(0.05f, "Splash")}));
    // Dash was never declared, so this write creates the parameter. The clip was added after the
    // controller was bound, and the animator must match the two by the trigger's name.
    animator.SetTrigger("Dash");

    Frames(1);

    ASSERT_NE(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.currentClip()->name, "Dash");
    EXPECT_FALSE(animator.GetBool("Dash")) << "consumed by the clip";
    EXPECT_THAT(receiver->calls, ElementsAre("Splash"));
}

TEST_F(AnimatorTest, TriggerSetBeforeAnyClipUsesItStartsTheClipTheControllerGainsLater) {
    Animator& animator = MakeAnimator();
    animator.SetTrigger("Dash");
    Frames(2);
    ASSERT_TRUE(animator.GetBool("Dash")) << "no clip has consumed it";

    controller.AddClip(MakeClip("Dash", "Dash", 0.5f, false));
    Frames(1);

    ASSERT_NE(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.currentClip()->name, "Dash");
    EXPECT_FALSE(animator.GetBool("Dash"));
}

// A way to stop an animator. The plain function pointer is enough because the lambdas passed below
// capture nothing.
struct StoppedCase {
    const char* name;
    void (*stop)(Animator&);
};

class AnimatorStoppedTest : public AnimatorTest, public ::testing::WithParamInterface<StoppedCase> {};

TEST_P(AnimatorStoppedTest, StoppedAnimatorRunsNoClipAndFiresNoEventUntilItRunsAgain) {
    controller.AddClip(MakeClip("Spank", "Spank", 1.0f, false, {At(0.05f, "Splash")}));
    Animator& animator = MakeAnimator();
    GetParam().stop(animator);
    animator.SetTrigger("Spank");

    Frames(5);
    EXPECT_THAT(receiver->calls, ElementsAre());
    // No frame has run the animator, yet Idle is already current at time 0: binding the controller
    // selects the default clip.
    EXPECT_EQ(animator.currentClip()->name, "Idle");
    EXPECT_FLOAT_EQ(animator.clipTime(), 0.0f);

    // Both switches are turned on in either case. The one that was not used is already on, so one
    // test body serves both ways of stopping.
    animator.SetEnabled(true);
    object->SetActive(true);
    Frames(1);
    EXPECT_THAT(receiver->calls, ElementsAre("Splash")) << "the trigger waited";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AnimatorStoppedTest,
    ::testing::Values(StoppedCase{"Disabled", [](Animator& animator) { animator.SetEnabled(false); }},
                      StoppedCase{"InactiveObject",
                                  [](Animator& animator) { animator.gameObject().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EventThatStopsOrRebindsTheAnimatorDropsTheRestOfTheFrame) {
    // Listed out of order: events due in one frame still fire in time order.
    controller.AddClip(
        MakeClip("Stop", "Stop", 1.0f, false, {At(0.02f, "Splash"), At(0.01f, "StopAnimator")}));
    controller.AddClip(
        MakeClip("Rebind", "Rebind", 1.0f, false, {At(0.02f, "Splash"), At(0.01f, "RebindAnimator")}));
    Animator& stopped = MakeAnimator("Stopped");
    // Kept by reference now, because the next MakeAnimator call points receiver at the Rebound
    // object.
    EventReceiver& stoppedReceiver = *receiver;
    Animator& rebound = MakeAnimator("Rebound");
    stopped.SetTrigger("Stop");
    rebound.SetTrigger("Rebind");

    // Both events lie inside the first frame's span of 0 to 0.1. The missing Splash shows that the
    // rest of the span is given up once the first handler has changed the animator.
    Frames(1);

    EXPECT_THAT(stoppedReceiver.calls, ElementsAre("StopAnimator"));
    EXPECT_THAT(receiver->calls, ElementsAre("RebindAnimator"));
    EXPECT_EQ(rebound.currentClip()->name, "Idle");
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndTheDefaultClipButKeepsTriggerCounts) {
    controller.AddClip(MakeClip("Jump", "Jump", 1.0f, false));
    Animator& animator = MakeAnimator();
    animator.SetFloat("Speed", 9.0f);
    animator.SetInteger("Lane", 3);
    animator.SetBool("Grounded", false);
    animator.SetFloat("Lean", 0.7f);
    animator.SetTrigger("Jump");
    Frames(2);
    // Set after the last frame, so this trigger is still pending when Rebind runs. Rebind clears
    // it, while the count keeps both sets.
    animator.SetTrigger("Jump");
    ASSERT_EQ(animator.currentClip()->name, "Jump");

    animator.Rebind();

    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Lane"), 1);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Lean"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_EQ(animator.TriggerCount("Jump"), 2);
    EXPECT_EQ(animator.currentClip()->name, "Idle");
    EXPECT_FLOAT_EQ(animator.clipTime(), 0.0f);
}

// Both animators share one controller and one clip, so two warnings, one for each object, show
// that the "already warned" state belongs to the animator. The object is named by its path,
// parents included.
TEST_F(AnimatorTest, EventMethodThatNoComponentHasWarnsOncePerAnimatorNamingObjectAndMethod) {
    controller.AddClip(MakeClip("Loop", "Loop", 0.1f, true, {At(0.05f, "Vanish"), At(0.06f, "Splash")}));
    Engine::GameObject& parent = runtime.CreateObject("Level");
    Animator& first = MakeAnimator("First", &parent);
    Animator& second = MakeAnimator("Second");
    first.SetTrigger("Loop");
    second.SetTrigger("Loop");

    // A frame plays exactly one 0.1 s cycle, so six frames meet each event six times: one warning
    // for Vanish on each object against six Splash calls.
    Frames(6);

    EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "Splash"), 6)
        << "other events go on";
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning,
                             "No method \"Vanish\" on object \"Level/First\" for an animation event"),
              1);
    EXPECT_EQ(capture->Count(Engine::LogLevel::Warning,
                             "No method \"Vanish\" on object \"Second\" for an animation event"),
              1);
}

} // namespace
