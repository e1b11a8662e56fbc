// Particle systems as the game drives them: playing on awake, stop and play, emission that follows
// the rate over scaled time, a system that does not loop ending by itself, and the stop action.
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleTypes.h"

#include <gtest/gtest.h>

namespace {

using Engine::ParticleSystem;

// Runs particle systems frame by frame and checks how many particles they have emitted and whether
// they still play. Tests add a system, set it up before the first frame, then advance the runtime
// in fixed deltas, so each expected count can be worked out as rate times scaled time. The
// emission cases reuse the same fixture with parameters for rate, delta and frame count.
class ParticlesTest : public ::testing::Test {
protected:
    ParticlesTest() { Engine::RegisterParticleTypes(runtime.types()); }

    ParticleSystem& MakeSystem(float rate) {
        ParticleSystem& system = runtime.CreateObject("Splash").AddComponent<ParticleSystem>();
        system.emission().rateOverTime = rate;
        return system;
    }

    // With the default delta ten frames make one second, so a rate of 10 gives one particle a
    // frame.
    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(delta);
    }

    Engine::Runtime runtime;
};

TEST_F(ParticlesTest, PlaysOnAwakeAndStopHaltsEmissionUntilPlayAgain) {
    ParticleSystem& system = MakeSystem(10.0f);
    Frames(10);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.emittedCount(), 10);

    system.Stop();
    Frames(5);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.emittedCount(), 10);

    system.Play();
    Frames(5);
    // Half a second at rate 10 adds 5 to the 10 from before the stop: Play goes on counting from
    // the old total, and only Clear brings it back to zero.
    EXPECT_EQ(system.emittedCount(), 15);
    system.Clear();
    EXPECT_EQ(system.emittedCount(), 0);
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticlesTest, SystemNotPlayingOnAwakeWaitsForPlay) {
    ParticleSystem& system = runtime.CreateObject("Dust").AddComponent<ParticleSystem>();
    // Set before any frame has run, so the system has not begun to play when the setting changes.
    system.SetPlayOnAwake(false);
    Frames(5);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.emittedCount(), 0);
}

struct EmissionCase {
    float rate;
    float frameDelta;
    int frames;
    // Whole particles only: 0.5 a second over 3 seconds makes 1.5 due and 1 emitted.
    std::int64_t emitted;
};

class ParticlesEmissionTest : public ParticlesTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticlesEmissionTest, EmittedCountIsTheRateTimesTheTimePlayed) {
    ParticleSystem& system = MakeSystem(GetParam().rate);
    Frames(GetParam().frames, GetParam().frameDelta);
    EXPECT_EQ(system.emittedCount(), GetParam().emitted);
}

// The rows cover rates below one particle a frame, where fractions must add up across frames (3 a
// second at 60 frames a second is 0.05 a frame), a rate of several a frame (25 * 0.16 = 4, so 100
// after 25 frames), and a rate of zero.
INSTANTIATE_TEST_SUITE_P(Rates, ParticlesEmissionTest,
                         ::testing::Values(EmissionCase{10.0f, 1.0f / 60.0f, 60, 10},
                                           EmissionCase{3.0f, 1.0f / 60.0f, 60, 3},
                                           EmissionCase{0.5f, 0.1f, 30, 1},
                                           EmissionCase{25.0f, 0.16f, 25, 100},
                                           EmissionCase{0.0f, 0.1f, 10, 0}));

TEST_F(ParticlesTest, RateSetByTheGameAppliesFromThenOnAndTimeScaleCounts) {
    ParticleSystem& system = MakeSystem(10.0f);
    Frames(5);
    system.emission().rateOverTime = 30.0f;
    Frames(5);
    // 5 particles from the first half second at 10, then 15 from the second at 30. Applying the
    // new rate to the whole time played would give 30 instead.
    EXPECT_EQ(system.emittedCount(), 20);

    // At scale 0 the frames still run but no scaled time passes, so nothing more is due.
    runtime.time().SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(system.emittedCount(), 20);
}

TEST_F(ParticlesTest, SystemThatDoesNotLoopEndsAfterItsDurationAndPlayRestartsIt) {
    ParticleSystem& system = MakeSystem(10.0f);
    system.SetLoop(false);
    // The end falls halfway between the tenth frame (1.0 s) and the eleventh (1.1 s), so rounding
    // in the summed deltas cannot move it to another frame.
    system.SetDuration(1.05f);

    Frames(10);
    EXPECT_TRUE(system.isPlaying());
    Frames(1);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.emittedCount(), 10) << "10.5 particles due within its duration";
    Frames(5);
    EXPECT_EQ(system.emittedCount(), 10);

    system.Play();
    Frames(11);
    EXPECT_FALSE(system.isPlaying());
    // Two plays of 10.5 particles make 21: the half particle left over from the first play carries
    // into the second. Dropping it on Play would give 20.
    EXPECT_EQ(system.emittedCount(), 21);
}

TEST_F(ParticlesTest, TheDestroyStopActionRemovesTheObjectWhenThePlayEndsOrIsStopped) {
    struct Case {
        const char* name;
        ParticleSystem::StopAction action;
        bool stoppedByHand;
        bool remains;
    };
    const Case cases[] = {{"end of the play", ParticleSystem::StopAction::Destroy, false, false},
                          {"stopped", ParticleSystem::StopAction::Destroy, true, false},
                          {"no stop action", ParticleSystem::StopAction::None, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& parent = runtime.CreateObject("Runner");
        Engine::GameObject& effect = runtime.CreateObject("Boost", &parent);
        ParticleSystem& system = effect.AddComponent<ParticleSystem>();
        system.SetLoop(false);
        // Three frames reach 0.3 s, still inside the play, and three more reach 0.6 s, past its
        // end.
        system.SetDuration(0.55f);
        system.SetStopAction(c.action);
        Frames(3);
        // The effect must still be there halfway, so that its absence later can only come from the
        // end of the play or from Stop.
        ASSERT_EQ(parent.childCount(), 1u);
        if (c.stoppedByHand)
            system.Stop();
        Frames(3);

        // The parent is asked because `effect` and `system` may refer to a destroyed object by
        // now.
        EXPECT_EQ(parent.childCount(), c.remains ? 1u : 0u);
        runtime.Destroy(parent);
        Frames(1);
    }
}

} // namespace
