// Sequences and delayed calls: items one after another with their callbacks at the right times,
// leftover time carried from item to item, loops that replay the items, nesting.
#include "TweenFixture.h"

#include <gmock/gmock.h>

namespace EngineTest {
namespace {

using Engine::Ease;
using Engine::Transform;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

class TweenSequence : public TweenFixture {};

TEST_F(TweenSequence, ItemsPlayInOrderWithEveryCallbackAtItsTime) {
    Transform& target = NewTransform();
    Engine::Sequence inner = tweens.NewSequence();
    inner.AppendInterval(0.25f)
        .AppendCallback(Noting("inner callback"))
        .Append(tweens.Float(0, 1, 0.5f, nullptr)
                    .OnStart(Noting("float start"))
                    .OnComplete(Noting("float done")));
    tweens.NewSequence()
        .SetDelay(0.5f)
        .OnStart(Noting("sequence start"))
        .OnComplete(Noting("sequence done"))
        .Append(
            tweens.Move(target, {1, 0, 0}, 1).OnStart(Noting("move start")).OnComplete(Noting("move done")))
        .AppendCallback(Noting("callback"))
        .AppendInterval(0.25f)
        .Append(inner);
    RunUntil(3.0);

    EXPECT_THAT(Labels(), ElementsAre("sequence start", "move start", "move done", "callback",
                                      "inner callback", "float start", "float done", "sequence done"));
    const float expected[] = {0.5f, 0.5f, 1.5f, 1.5f, 2.0f, 2.0f, 2.5f, 2.5f};
    for (std::size_t i = 0; i < journal.size(); ++i)
        EXPECT_NEAR(journal[i].time, expected[i], Frame60) << journal[i].label;
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequence, LeftoverTimeCarriesIntoTheNextItem) {
    std::vector<float> values;
    auto record = [&values](float v) { values.push_back(v); };
    tweens.NewSequence()
        .Append(tweens.Float(0, 1, 0.25f, record).SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .Append(tweens.Float(0, 1, 0.25f, record).SetEase(Ease::Linear))
        .OnComplete(Noting("done"));
    // Frames of 0.1 s: each item ends partway through a frame and hands the rest to the next one,
    // so the three take 0.7 s together, and not the 0.8 s of whole frames each.
    RunUntil(1.0, 0.1f);
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), {0.4f, 0.8f, 1.0f, 0.2f, 0.6f, 1.0f}));
    EXPECT_NEAR(TimeOf("done"), 0.7f, 1e-4f);
}

TEST_F(TweenSequence, ALoopingSequenceReplaysItsItemsFromTheirStartValues) {
    Transform& target = NewTransform();
    int callbacks = 0;
    int itemCompletions = 0;
    tweens.NewSequence()
        .Append(tweens.Scale(target, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.Scale(target, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++itemCompletions; }))
        .AppendCallback([&callbacks] { ++callbacks; })
        .SetLoops(3)
        .OnComplete(Noting("done"));
    RunUntil(0.8);
    EXPECT_NEAR(target.localScale().x, 1.4f, 1e-4f);
    RunUntil(1.1);
    EXPECT_NEAR(target.localScale().x, 1.2f, 1e-4f);
    RunUntil(3.5);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(itemCompletions, 3);
    EXPECT_NEAR(TimeOf("done"), 3.0f, Frame60);
    EXPECT_EQ(target.localScale(), Engine::Vector3(1.0f));
}

// A tween set to wait `wait` plays exactly as the same tween after an interval of `wait` in a
// sequence, and as that sequence inside another: the values set in every update and the update
// each one ends in are the same to the bit, over uneven frames, loops and eases, whether the update
// is the common one that only moves the clock or one that starts, loops or ends.
TEST_F(TweenSequence, ATweenPlaysTheSameAloneAsAnItemAndAsAnItemOfAnItem) {
    struct PlayCase {
        bool scale;
        Ease ease;
        float duration;
        float wait;
        int loops;
    };
    const PlayCase cases[] = {{true, Ease::OutQuad, 0.5f, 0.0f, 1},
                              {true, Ease::InOutBack, 0.25f, 0.2f, 3},
                              {false, Ease::Linear, 0.3f, 0.05f, 2},
                              {false, Ease::OutBounce, 1.0f, 0.0f, 1}};
    const float frames[] = {Frame60, 0.1f, 0.0371f, 1.0f / 30.0f, 0.013f};
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << static_cast<int>(c.ease) << " " << c.duration);
        constexpr int Ways = 3;
        Transform* targets[Ways];
        float values[Ways] = {};
        int endFrame[Ways] = {-1, -1, -1};
        int frame = 0;
        auto make = [&](int way) {
            Engine::Tween tween =
                c.scale ? tweens.Scale(*targets[way], 3.0f, c.duration)
                        : tweens.Float(1.0f, 3.0f, c.duration, [&values, way](float v) { values[way] = v; });
            return tween.SetEase(c.ease).SetLoops(c.loops);
        };
        for (int way = 0; way < Ways; ++way)
            targets[way] = &NewTransform();
        make(0).SetDelay(c.wait).OnComplete([&] { endFrame[0] = frame; });
        Engine::Sequence item = tweens.NewSequence().AppendInterval(c.wait).Append(make(1)).AppendCallback(
            [&] { endFrame[1] = frame; });
        Engine::Sequence inner = tweens.NewSequence().AppendInterval(c.wait).Append(make(2)).AppendCallback(
            [&] { endFrame[2] = frame; });
        tweens.NewSequence().Append(inner);
        while (endFrame[0] < 0 || endFrame[1] < 0 || endFrame[2] < 0) {
            ASSERT_LT(frame, 1000);
            Frames(1, frames[frame++ % std::size(frames)]);
            for (int way = 1; way < Ways; ++way) {
                EXPECT_EQ(targets[way]->localScale(), targets[0]->localScale()) << way << " at " << frame;
                EXPECT_EQ(values[way], values[0]) << way << " at " << frame;
            }
            EXPECT_EQ(item.Elapsed(), inner.Elapsed()) << frame;
        }
        EXPECT_EQ(endFrame[1], endFrame[0]);
        EXPECT_EQ(endFrame[2], endFrame[0]);
        EXPECT_EQ(c.scale ? targets[0]->localScale().x : values[0], 3.0f);
        EXPECT_FALSE(item.IsActive());
    }
}

TEST_F(TweenSequence, ALoopingSequenceWaitsOutAnItemsDelayInEveryLoop) {
    Transform& target = NewTransform();
    tweens.NewSequence()
        .Append(tweens.Scale(target, 3.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
        .SetLoops(2);
    RunUntil(0.5);
    EXPECT_NEAR(target.localScale().x, 2.0f, 1e-4f);
    // Into the second loop's delay: the item holds its end value until the delay is over.
    RunUntil(0.9);
    EXPECT_EQ(target.localScale().x, 3.0f);
    RunUntil(1.25);
    EXPECT_NEAR(target.localScale().x, 2.0f, 1e-4f);
}

TEST_F(TweenSequence, ADelayedCallRunsInTheUpdateThatReachesItsDelay) {
    tweens.DelayedCall(0.5f, Noting("half a second"));
    tweens.DelayedCall(0.0f, Noting("next update"));
    RunUntil(1.0);
    EXPECT_THAT(Labels(), ElementsAre("next update", "half a second"));
    EXPECT_NEAR(TimeOf("next update"), Frame60, 1e-6f);
    EXPECT_NEAR(TimeOf("half a second"), 0.5f, 1e-4f);
}

} // namespace
} // namespace EngineTest
