// When tweens move: completion with the exact end value in the update that reaches the duration,
// in each update mode; start values read after the delay; speed-based durations; loops; the time
// scale; creation order; and tweens made inside callbacks.
#include "TweenFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <iterator>
#include <vector>

namespace EngineTest {
namespace {

using Engine::Ease;
using Engine::Transform;
using Engine::UpdateMode;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Each test makes tweens through the fixture, drives the clock with Frames or RunUntil, and checks
// the values that setters received or the times that Noting callbacks left in the journal. TimeOf
// reads those entries back by label, so a test that repeats a scenario clears the journal first.
// Expected values follow from elapsed time over duration, mostly with linear easing, and time
// tolerances are about one frame or one physics step, since a callback can run no earlier than the
// update that reaches its moment. Journal times follow real time and not the scaled clock.
class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, CompletesWithTheExactEndValueInTheUpdateThatReachesItsDuration) {
    struct TimingCase {
        UpdateMode mode;
        float duration;
        float frame;
    };
    // Thirds, sevenths and ninths have no exact binary form, so an end reached by interpolation
    // could miss by a rounding error. The exact comparison below holds only if the last update
    // sets the end value itself.
    const Vector3 end(1.0f / 3.0f, 2.0f / 7.0f, 5.0f / 9.0f);
    for (const TimingCase c :
         {TimingCase{UpdateMode::Frame, 0.5f, Frame60}, TimingCase{UpdateMode::Frame, 0.7f, 0.1f},
          TimingCase{UpdateMode::Unscaled, 0.3f, 1.0f / 30.0f},
          TimingCase{UpdateMode::Physics, 1.0f, Frame60}}) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.mode) << " " << c.duration << " by " << c.frame);
        journal.clear();
        Transform& target = NewTransform();
        target.SetPosition({0.1f, 0.2f, 0.3f});
        const float start = Now();
        tweens.Move(target, end, c.duration).SetUpdate(c.mode).OnComplete(Noting("done"));
        // The position is compared before every frame, so reaching the end one update before
        // OnComplete fires fails here. The start position differs from the end, which makes the
        // first comparison valid too.
        while (journal.empty()) {
            EXPECT_NE(target.position(), end);
            Frames(1, c.frame);
        }
        // The small allowance covers rounding in the summed frame times. Above, the limit is one
        // frame: 0.3 s in frames of 1/30 s must end before 0.3333 s.
        EXPECT_GE(TimeOf("done") - start, c.duration - 1e-4f);
        EXPECT_LT(TimeOf("done") - start, c.duration + c.frame);
        EXPECT_EQ(target.position(), end);
    }
}

TEST_F(TweenTiming, PhysicsTweensAdvanceByOneStepLengthPerStep) {
    float value = 0.0f;
    tweens.Float(0, 1, 0.1f, [&value](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateMode::Physics);
    // 0.05 s holds two whole physics steps; the rest waits in the step accumulator.
    Frames(1, 0.05f);
    // A step is 0.02 s, so two steps are 0.04 s of the 0.1 s duration, or 0.4. Advancing by the
    // whole frame would give 0.5.
    EXPECT_NEAR(value, 0.4f, 1e-5f);
}

TEST_F(TweenTiming, APhysicsTweenKeepsSteppingWhileOthersComeAndGo) {
    float value = 0.0f;
    tweens.Float(0, 1, 1, [&value](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateMode::Physics);
    // Others come and go: one of the physics step and one of the frame end, one is killed, one
    // moves to the frame.
    tweens.Float(0, 1, 0.1f, nullptr).SetUpdate(UpdateMode::PhysicsUnscaled);
    tweens.Float(0, 1, 0.1f, nullptr);
    // Killed before it has had a single step, so it leaves the physics tweens while the first one
    // must stay among them.
    tweens.Float(0, 1, 1, nullptr).SetUpdate(UpdateMode::Physics).Kill();
    Engine::Sequence moved = tweens.NewSequence().AppendInterval(1).SetUpdate(UpdateMode::Physics);
    // The second call asks for the mode the sequence already has; repeating it must not disturb
    // the other tweens.
    moved.SetUpdate(UpdateMode::Frame).SetUpdate(UpdateMode::Frame);
    RunUntil(0.5);
    // Half of the 1 s duration. A tween that lost its place would stop well short of this, and one
    // stepped twice per step would be close to 1.
    EXPECT_NEAR(value, 0.5f, Engine::Time::PhysicsStep);
}

// At scale 0.5 the scaled tween needs 1 / 0.5 = 2 s of real time, at scale 2 it needs 0.5 s, and
// the unscaled one needs 1 s both times. Running 2.1 s past the start covers the slowest of these.
// The second pass continues on the same clock, which is why times are taken relative to start.
TEST_F(TweenTiming, UnscaledPhysicsTweensKeepTheirRealDurationAtAnyTimeScaleAndScaledOnesDoNot) {
    for (const float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        journal.clear();
        const float start = Now();
        runtime.time().SetTimeScale(scale);
        tweens.Float(0, 1, 1, nullptr).SetUpdate(UpdateMode::PhysicsUnscaled).OnComplete(Noting("unscaled"));
        tweens.Float(0, 1, 1, nullptr).SetUpdate(UpdateMode::Physics).OnComplete(Noting("scaled"));
        RunUntil(start + 2.1);
        // Within a physics step (in the real time it stands for at this scale) or a frame.
        const float tolerance = std::max(Engine::Time::PhysicsStep / scale, Frame60) + 1e-4f;
        EXPECT_NEAR(TimeOf("unscaled") - start, 1.0f, tolerance);
        EXPECT_NEAR(TimeOf("scaled") - start, 1.0f / scale, tolerance);
    }
}

TEST_F(TweenTiming, TheStartValueIsReadWhenTheDelayEndsNotWhenTheTweenIsMade) {
    Transform& target = NewTransform();
    float startX = -1.0f;
    // OnStart runs when the delay is over and reads the position before the tween has changed it,
    // so startX shows which start value the tween works from.
    Engine::Tween move = tweens.MoveX(target, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        startX = target.position().x;
        journal.push_back({"start", Now()});
    });
    RunUntil(0.25);
    // A tween that is still waiting out its delay does not count as playing.
    EXPECT_FALSE(move.IsPlaying());
    target.SetPosition({4, 0, 0});
    RunUntil(1.0);
    EXPECT_NEAR(TimeOf("start"), 0.5f, Frame60);
    EXPECT_EQ(startX, 4.0f);
    EXPECT_TRUE(move.IsPlaying());
    // Half a second into the move, x is halfway from 4 to 10, which is 7. A start value of 0, read
    // when the tween was made, would give 5.
    EXPECT_NEAR(target.position().x, 7.0f, 1e-3f);
}

// With SetSpeedBased the last number is a speed in units or degrees per second: 6 / 3, 90 / 45 and
// 10 / 5 all come to 2 s.
TEST_F(TweenTiming, SpeedBasedDurationIsDistanceOverSpeedMeasuredAtTheStart) {
    Transform& mover = NewTransform();
    Transform& turner = NewTransform();
    Transform& late = NewTransform();
    tweens.Move(mover, {6, 0, 0}, 3).SetSpeedBased().OnComplete(Noting("move"));
    tweens.Rotate(turner, {0, 90, 0}, 45).SetSpeedBased().OnComplete(Noting("rotate"));
    tweens.Float(0, 10, 5, nullptr).SetSpeedBased().OnComplete(Noting("float"));
    // Moved during its delay: 3 units left at 3 per second.
    tweens.Move(late, {6, 0, 0}, 3).SetSpeedBased().SetDelay(0.5f).OnComplete(Noting("late"));
    RunUntil(0.25);
    late.SetPosition({3, 0, 0});
    RunUntil(3.0);
    EXPECT_NEAR(TimeOf("move"), 2.0f, Frame60);
    EXPECT_NEAR(TimeOf("rotate"), 2.0f, Frame60);
    EXPECT_NEAR(TimeOf("float"), 2.0f, Frame60);
    // The 0.5 s delay plus 3 / 3 = 1 s. Measuring the distance when the tween was made would give
    // 0.5 + 2 = 2.5 s.
    EXPECT_NEAR(TimeOf("late"), 1.5f, Frame60);
}

TEST_F(TweenTiming, LoopsRestartFromTheStartValueAndLeftoverTimeCarriesOutOfTheDelayAndAcrossLoops) {
    std::vector<float> values;
    tweens.Float(0, 1, 0.25f, [&values](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetDelay(0.05f)
        .SetLoops(4)
        .OnComplete(Noting("done"));
    // Frames of 0.1 s: the first plays 0.05 s past the delay, and every loop ends inside a frame.
    RunUntil(1.5, 0.1f);
    // After the delay the tween has played 0.05, 0.15, 0.25, 0.35 s and so on. Divided by 0.25
    // these give 0.2, 0.6, then 0.0 because the loop has just wrapped, then 0.4. Only the last
    // loop sets 1.0.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f),
                                  {0.2f, 0.6f, 0.0f, 0.4f, 0.8f, 0.2f, 0.6f, 0.0f, 0.4f, 0.8f, 1.0f}));
    // The delay and four loops take 0.05 + 4 * 0.25 = 1.05 s, which falls inside the eleventh
    // frame, so completion is noted at 1.1 s.
    EXPECT_NEAR(TimeOf("done"), 1.1f, 1e-4f);

    // A count of -1 never runs out: 8.5 s later, after about 34 loops, the tween is still playing.
    Engine::Tween endless = tweens.Float(0, 1, 0.25f, nullptr).SetLoops(-1, Engine::LoopType::Restart);
    RunUntil(10.0, 0.1f);
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTiming, TimeScaleZeroFreezesEveryTweenButTheUnscaledFrameOnes) {
    struct ModeCase {
        UpdateMode mode;
        float frozen;
        float resumed;
    };
    // PhysicsUnscaled stays at 0 too: it advances with physics steps, and none come while scaled
    // time stands still. Over the second half second all four gain 0.5.
    const ModeCase cases[] = {{UpdateMode::Frame, 0.0f, 0.5f},
                              {UpdateMode::Unscaled, 0.5f, 1.0f},
                              {UpdateMode::Physics, 0.0f, 0.5f},
                              {UpdateMode::PhysicsUnscaled, 0.0f, 0.5f}};
    const int modes = static_cast<int>(std::size(cases));
    std::vector<float> values(std::size(cases), 0.0f);
    for (int i = 0; i < modes; ++i)
        tweens.Float(0, 1, 1, [&values, i](float v) { values[i] = v; })
            .SetEase(Ease::Linear)
            .SetUpdate(cases[i].mode);
    tweens.DelayedCall(0.25f, Noting("scaled call"));
    tweens.DelayedCall(0.25f, Noting("unscaled call"), true);

    runtime.time().SetTimeScale(0.0f);
    RunUntil(0.5);
    EXPECT_THAT(Labels(), ElementsAre("unscaled call"));
    runtime.time().SetTimeScale(1.0f);
    for (int i = 0; i < modes; ++i)
        EXPECT_NEAR(values[i], cases[i].frozen, 1e-3f) << static_cast<int>(cases[i].mode);
    RunUntil(1.0);
    for (int i = 0; i < modes; ++i)
        EXPECT_NEAR(values[i], cases[i].resumed, Frame60) << static_cast<int>(cases[i].mode);
    // The scaled call was made first but runs last, because its 0.25 s only begin to count once
    // the time scale is back at 1.
    EXPECT_THAT(Labels(), ElementsAre("unscaled call", "scaled call"));
}

// Four different kinds share one update mode and one length, so they all end in the same update
// and only the order they were made in can decide the order of their callbacks.
TEST_F(TweenTiming, TweensEndingInOneUpdateCompleteInCreationOrder) {
    Transform& target = NewTransform();
    tweens.DelayedCall(0.5f, Noting("delayed call"));
    tweens.Float(0, 1, 0.5f, nullptr).OnComplete(Noting("float"));
    tweens.NewSequence().AppendInterval(0.5f).OnComplete(Noting("sequence"));
    tweens.Move(target, {1, 0, 0}, 0.5f).OnComplete(Noting("move"));
    RunUntil(1.0);
    EXPECT_THAT(Labels(), ElementsAre("delayed call", "float", "sequence", "move"));
}

TEST_F(TweenTiming, ATweenMadeInACallbackFirstAdvancesInTheNextUpdate) {
    // Values run from 0 to 1, so a negative number marks that none has arrived yet and later
    // updates leave the first one alone.
    float firstValue = -1.0f;
    tweens.DelayedCall(0.5f, [&] {
        journal.push_back({"made", Now()});
        tweens
            .Float(0, 1, 1,
                   [&](float v) {
                       if (firstValue < 0.0f) {
                           firstValue = v;
                           journal.push_back({"first value", Now()});
                       }
                   })
            .SetEase(Ease::Linear);
    });
    RunUntil(1.0);
    // If the new tween were advanced in the update that made it, both entries would have the same
    // time.
    EXPECT_NEAR(TimeOf("first value"), TimeOf("made") + Frame60, 1e-5f);
    EXPECT_NEAR(firstValue, Frame60, 1e-4f);
}

} // namespace
} // namespace EngineTest
