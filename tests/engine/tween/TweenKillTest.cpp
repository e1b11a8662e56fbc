// Ending tweens: by handle, by target, all at once, with and without completing; callbacks that kill,
// complete or make tweens while an update is running, their own tween included; destroyed targets;
// handles that outlive their tween.
#include "TweenFixture.h"

#include <gmock/gmock.h>

namespace EngineTest {
namespace {

using Engine::Ease;
using Engine::Transform;
using Engine::Tween;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TweenKill : public TweenFixture {};

TEST_F(TweenKill, KillStopsWhereTheTweenIsAndKillWithCompletionJumpsToTheEnd) {
    struct KillCase {
        bool complete;
        float x;
        std::vector<std::string> labels;
    };
    // A linear move from 0 to 10 over one second is cut off halfway. A plain kill leaves x at 5
    // and skips the callback; a completing one jumps to 10 and runs it.
    for (const KillCase& c : {KillCase{false, 5, {}}, KillCase{true, 10, {"done"}}}) {
        SCOPED_TRACE(c.complete);
        journal.clear();
        Transform& target = NewTransform();
        // Both cases share one runtime whose clock keeps running, so times are counted from here
        // and not from zero.
        const double start = runtime.time().unscaledTimeExact();
        Tween move = tweens.MoveX(target, 10, 1).SetEase(Ease::Linear).OnComplete(Noting("done"));
        RunUntil(start + 0.5);
        move.Kill(c.complete);
        EXPECT_FALSE(move.IsActive());
        // The handle is already dead, so this call and the next must do nothing. Otherwise the
        // first case would jump to 10 and the second would note "done" twice.
        move.Kill(true);
        move.Complete();
        // Runs beyond the moment the move would have ended, to show that it stays where it was
        // left.
        RunUntil(start + 1.5);
        EXPECT_NEAR(target.position().x, c.x, 1e-4f);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenKill, CompletingATweenStillInItsDelayStartsItFirst) {
    Transform& target = NewTransform();
    // No frame runs in this test: both callbacks and the final position have to come from the
    // Complete call itself, although five seconds of delay are still to go.
    tweens.MoveX(target, 3, 1).SetDelay(5).OnStart(Noting("start")).OnComplete(Noting("done")).Complete();
    EXPECT_THAT(Labels(), ElementsAre("start", "done"));
    EXPECT_EQ(target.position().x, 3.0f);
}

TEST_F(TweenKill, KillTargetEndsThatTargetsTweensInTheOrderTheyWereMade) {
    Transform& target = NewTransform("Target");
    Transform& other = NewTransform("Other");
    tweens.Scale(target, 2.0f, 1).OnComplete(Noting("scale"));
    // Made between the two tweens of the first target, so that killing by target has to skip over
    // it and leave it active.
    tweens.Move(other, {1, 0, 0}, 1).OnComplete(Noting("other"));
    tweens.Move(target, {1, 0, 0}, 1).OnComplete(Noting("move"));
    Frames(3);

    tweens.KillTarget(target, true);
    EXPECT_THAT(Labels(), ElementsAre("scale", "move"));
    EXPECT_EQ(target.localScale(), Vector3(2.0f));
    EXPECT_EQ(target.position(), Vector3(1, 0, 0));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

// A component without behaviour, used as a tween target that is not a transform.
class Holder : public Engine::Component {};

TEST_F(TweenKill, KillTargetOfAnObjectReachesItsTransformAndTweensRegisteredWithIt) {
    Engine::GameObject& object = runtime.CreateObject("Object");
    Holder& holder = runtime.CreateObject("Holder").AddComponent<Holder>();
    tweens.Move(object.transform(), {1, 0, 0}, 1);
    // The last argument registers the object as the tween's target, since a bare float tween has
    // none of its own.
    tweens.Float(0, 1, 1, nullptr, &object);
    Tween held = tweens.Float(0, 1, 1, nullptr, &holder);

    // Ends the transform's move and the float registered with the object. The one registered with
    // the holder, a component of another object, remains.
    tweens.KillTarget(object);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.KillTarget(holder);
    EXPECT_FALSE(held.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenKill, KillAllEndsEveryTweenButThoseItsCallbacksMake) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        journal.clear();
        Transform& target = NewTransform();
        tweens.Move(target, {1, 0, 0}, 1).OnComplete(Noting("move"));
        // The scale belongs to the sequence, so it is not counted or completed as a tween of its
        // own; the sequence notes a single label.
        tweens.NewSequence().Append(tweens.Scale(target, 2.0f, 1)).OnComplete(Noting("sequence"));
        tweens.DelayedCall(1, [this] {
            journal.push_back({"call", Now()});
            // Made while KillAll is completing tweens, this one must survive, hence the active
            // count of 1. A plain kill never runs the callback, so that count is 0.
            tweens.Float(0, 1, 1, nullptr);
        });
        Frames(1);
        tweens.KillAll(complete);
        const std::vector<std::string> completed = {"move", "sequence", "call"};
        EXPECT_EQ(Labels(), complete ? completed : std::vector<std::string>());
        EXPECT_EQ(tweens.ActiveCount(), complete ? 1u : 0u);
        // Clears the tween that the completing case leaves behind.
        tweens.KillAll();
    }
}

TEST_F(TweenKill, CallbacksMayKillAndMakeTweensDuringTheUpdateThatRunsThem) {
    // Declared before the first tween because its callback captures the handle by reference. The
    // handle is assigned before any frame runs, so it is valid by the time the callback uses it.
    Tween second;
    float madeValue = -1.0f;
    tweens.Float(0, 1, 0.5f, nullptr).OnComplete([&] {
        journal.push_back({"first", Now()});
        second.Kill();
        tweens.Float(0, 1, 1, [&madeValue](float v) { madeValue = v; }).SetEase(Ease::Linear);
    });
    second = tweens.Float(0, 1, 0.5f, nullptr).OnComplete(Noting("second"));
    tweens.Float(0, 1, 0.5f, nullptr).OnComplete(Noting("third"));
    // All three tweens end in the same frame. The first one's callback kills the second before its
    // turn comes, and the third still completes.
    RunUntil(0.5);
    EXPECT_THAT(Labels(), ElementsAre("first", "third"));
    // A tween made during an update is not advanced in that update. Its setter first runs in the
    // next frame, with one frame's worth of progress: 1/60, about 0.0167.
    EXPECT_EQ(madeValue, -1.0f);
    Frames(1);
    EXPECT_NEAR(madeValue, Frame60, 1e-4f);
}

// Mid-tween, in an update that only moves the clocks: what the setter of an earlier tween does in
// the pass holds for the tweens after it in the same pass.
TEST_F(TweenKill, ASetterMayKillTweensAndDestroyTargetsOfTheTweensAfterItInThePass) {
    Engine::GameObject& doomed = runtime.CreateObject("Doomed");
    Transform& other = NewTransform();
    Tween killed;
    float madeValue = -1.0f;
    bool acted = false;
    tweens.Float(0, 1, 1, [&](float) {
        // The setter runs on every update, so the flag limits it to acting once, in the first
        // update at or after half a second.
        if (acted || Now() < 0.5f)
            return;
        acted = true;
        journal.push_back({"setter", Now()});
        killed.Kill();
        runtime.Destroy(doomed);
        tweens.Float(0, 1, 1, [&madeValue](float v) { madeValue = v; }).SetEase(Ease::Linear);
    });
    // This tween and those below are made after the one with the setter, so the pass reaches them
    // after it has acted.
    killed = tweens.MoveX(other, 10, 1).SetEase(Ease::Linear).OnComplete(Noting("killed"));
    Tween lost = tweens.MoveX(doomed.transform(), 10, 1).OnComplete(Noting("lost"));
    tweens.NewSequence()
        .Append(tweens.Scale(doomed.transform(), 2.0f, 1).OnComplete(Noting("scale")))
        .AppendCallback(Noting("after"));
    while (!acted)
        Frames(1);
    // Read right after the frame in which the setter acted. The move covers 10/60, about 0.17, per
    // frame, so the tolerance of 0.2 around 5 allows for the last frame being missed.
    const float killedAt = other.position().x;
    EXPECT_EQ(madeValue, -1.0f);
    Frames(1);
    EXPECT_NEAR(madeValue, Frame60, 1e-4f);
    RunUntil(2.0);

    EXPECT_THAT(Labels(), ElementsAre("setter", "after"));
    // The sequence loses its scale with the destroyed target and goes straight on to its next
    // step, in the same pass and not a frame later.
    EXPECT_EQ(TimeOf("after"), TimeOf("setter"));
    EXPECT_NEAR(killedAt, 5.0f, 0.2f);
    EXPECT_EQ(other.position().x, killedAt);
    EXPECT_FALSE(lost.IsActive());
}

TEST_F(TweenKill, ACallbackMayEndItsOwnTween) {
    Transform& target = NewTransform();
    Tween completes = tweens.MoveX(target, 4, 1).OnComplete(Noting("completed"));
    // Completing from the tween's own start callback must still reach the end value and run
    // OnComplete once.
    completes.OnStart([&completes] { completes.Complete(); });
    Tween kills = tweens.MoveY(target, 4, 1).OnComplete(Noting("killed"));
    // Killing from the start callback comes before any movement, so y stays 0 and "killed" is
    // never noted.
    kills.OnStart([&kills] { kills.Kill(); });
    Tween again = tweens.MoveZ(target, 4, 0.1f);
    again.OnComplete([&] {
        // Completing a tween that is already completing must not run this callback again, or it
        // would recurse and note "once" more than one time.
        again.Complete();
        journal.push_back({"once", Now()});
    });
    RunUntil(1.0);
    EXPECT_THAT(Labels(), ElementsAre("completed", "once"));
    EXPECT_EQ(target.position(), Vector3(4, 0, 4));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenKill, ASequenceCallbackMayKillOrCompleteItsOwnSequence) {
    struct OwnCase {
        bool complete;
        std::vector<std::string> labels;
        float value;
    };
    // The kill drops the steps after the callback, so the float is never set. Completing runs them
    // all at once in sequence order, with the sequence's own callback last.
    for (const OwnCase& c : {OwnCase{false, {"callback"}, 0.0f},
                             OwnCase{true, {"callback", "float", "after", "sequence"}, 1.0f}}) {
        SCOPED_TRACE(c.complete);
        journal.clear();
        float value = 0.0f;
        Engine::Sequence sequence = tweens.NewSequence();
        sequence
            .AppendCallback([&] {
                journal.push_back({"callback", Now()});
                // The sequence is captured by reference and ends itself while one of its steps is
                // running. Noting the label beforehand puts "callback" ahead of whatever
                // completing runs.
                sequence.Kill(c.complete);
            })
            .Append(tweens.Float(0, 1, 1, [&value](float v) { value = v; }).OnComplete(Noting("float")))
            .AppendCallback(Noting("after"))
            .OnComplete(Noting("sequence"));
        // Two seconds, twice the length of the sequence, so steps that wrongly survived would have
        // time to run.
        Frames(120);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenKill, ADestroyedTargetKillsItsTweensWithoutCompleting) {
    Engine::GameObject& doomed = runtime.CreateObject("Doomed");
    Holder& holder = doomed.AddComponent<Holder>();
    int calls = 0;
    Tween move = tweens.Move(doomed.transform(), {1, 0, 0}, 1).OnComplete(Noting("move"));
    tweens
        .Float(
            0, 1, 1, [&calls](float) { ++calls; }, &holder)
        .OnComplete(Noting("float"));
    tweens.NewSequence()
        .Append(tweens.Scale(doomed.transform(), 2.0f, 1).OnComplete(Noting("scale")))
        .AppendCallback(Noting("after"));
    RunUntil(0.5);
    // Compared again after the destruction: the float's target is a component of the doomed
    // object, so its setter must not be called again.
    const int callsBefore = calls;
    runtime.Destroy(doomed);
    RunUntil(2.0);

    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, callsBefore);
    EXPECT_THAT(Labels(), ElementsAre("after"));
    // The object is destroyed between frames, so the sequence moves past its lost scale in the
    // next one, at 0.5 + 1/60, about 0.517 seconds.
    EXPECT_NEAR(TimeOf("after"), 0.5f + Frame60, 1e-4f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenKill, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    Transform& target = NewTransform();
    Tween old = tweens.MoveX(target, 1, 0.1f);
    RunUntil(0.5);
    Tween reused = tweens.MoveX(target, 2, 1);
    // An assertion that stops the test, since the checks below prove something only if the new
    // tween really took over the old one's slot.
    ASSERT_EQ(reused.id().index, old.id().index);

    old.Kill();
    // Had these settings reached the new tween, the delay would keep it from arriving by two
    // seconds and "old" could be noted at its end.
    old.SetDelay(5).SetEase(Ease::InBack).OnComplete(Noting("old"));
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    // A default-made handle refers to no tween, and killing through it must be harmless too.
    Tween().Kill(true);
    RunUntil(2.0);
    EXPECT_EQ(target.position().x, 2.0f);
    EXPECT_THAT(Labels(), IsEmpty());
}

} // namespace
} // namespace EngineTest
