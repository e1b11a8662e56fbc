// The voice mixer behind the window's sound: overlapping one-shots, a source's clip replacing itself,
// looping, stopping, volume, priorities and resampling, mixed at 100 frames a second so that one
// frame of output is one sample of a clip.
#include "app/frontend/VoiceMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::VoiceSettings;

// Plays short clips through a VoiceMixer and compares the mixed samples and the voice count with
// values worked out by hand. Clip turns floats into 16-bit samples, Play adds voices for a source,
// and Mix advances them all and returns what was heard. Each Mix continues where the last one
// stopped, so the order of Play, Stop, SetVolume and Mix calls is part of what a test checks.
constexpr int Rate = 100;

class VoiceMixerTest : public ::testing::Test {
protected:
    // Every call makes a new object, so voices of two sources can be stopped apart from each
    // other.
    Engine::AudioSource& Source() {
        return runtime.CreateObject("Source").AddComponent<Engine::AudioSource>();
    }
    // A mono clip at `rate` whose samples are `values` (-1..1).
    static Engine::AudioClip Clip(std::vector<float> values, int rate = Rate) {
        std::vector<std::int16_t> samples;
        for (const float value : values)
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 32768.0f)));
        return Engine::AudioClip(rate, 1, std::move(samples));
    }
    // The left channel of the next `frames` frames, without the soft limit.
    std::vector<float> Mix(int frames) {
        // The mixer writes interleaved stereo, two floats a frame, so the left channel sits at the
        // even indices.
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        mixer.Mix(out.data(), frames);
        std::vector<float> left;
        // atanh undoes the tanh curve of the soft limit. Rounding to thousandths then hides the
        // 16-bit error: 0.1 is stored as 3277, which reads back as 0.100006 and rounds to 0.1, so
        // tests can compare floats exactly.
        for (int i = 0; i < frames; ++i)
            left.push_back(std::round(std::atanh(out[static_cast<std::size_t>(2 * i)]) * 1000.0f) / 1000.0f);
        return left;
    }

    Engine::Runtime runtime;
    Velmora::App::VoiceMixer mixer{Rate};
};

const VoiceSettings Own{};
const VoiceSettings OneShot{.oneShot = true};

TEST_F(VoiceMixerTest, OneShotsOverlapWhileASourcesOwnClipReplacesItself) {
    Engine::AudioSource& source = Source();
    const Engine::AudioClip music = Clip({0.25f, 0.25f, 0.25f, 0.25f});
    const Engine::AudioClip blip = Clip({0.125f, 0.125f});
    mixer.Play(source, music, Own);
    mixer.Play(source, blip, OneShot);
    mixer.Play(source, blip, OneShot);
    // Restarts the music instead of adding a fourth voice. The first two frames are then 0.25 +
    // 0.125 + 0.125 = 0.5; with both copies of the music they would be 0.75.
    mixer.Play(source, music, Own);
    EXPECT_EQ(mixer.voiceCount(), 3u);
    EXPECT_EQ(Mix(4), (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
    // Ended voices are gone.
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(VoiceMixerTest, ALoopingClipWrapsAroundUntilStopped) {
    Engine::AudioSource& source = Source();
    const Engine::AudioClip loop = Clip({0.1f, 0.2f, 0.3f});
    mixer.Play(source, loop, {.loop = true});
    EXPECT_EQ(Mix(7), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.Play(source, loop, OneShot);
    // Ends both the looping voice and the one-shot just started, since both belong to this source.
    mixer.Stop(source);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(Mix(1), (std::vector<float>{0.0f}));
}

TEST_F(VoiceMixerTest, AVolumeChangeKeepsEachOneShotsOwnScale) {
    Engine::AudioSource& source = Source();
    const Engine::AudioClip clip = Clip({0.5f, 0.5f});
    mixer.Play(source, clip, {.volume = 0.5f, .volumeScale = 0.5f, .oneShot = true});
    EXPECT_EQ(Mix(1), (std::vector<float>{0.125f}));
    // Replaces the 0.5 volume but not the one-shot's scale: 0.5 * 0.5 * 0.5 = 0.125 before, 0.5 *
    // 1 * 0.5 = 0.25 after.
    mixer.SetVolume(source, 1.0f);
    EXPECT_EQ(Mix(1), (std::vector<float>{0.25f}));
}

TEST_F(VoiceMixerTest, WhenVoicesRunOutOnlyAMoreImportantOneGetsIn) {
    Engine::AudioSource& crowd = Source();
    Engine::AudioSource& important = Source();
    Engine::AudioSource& unimportant = Source();
    const Engine::AudioClip clip = Clip({0.01f});
    for (std::size_t i = 0; i < Velmora::App::VoiceMixer::MaxVoices; ++i)
        mixer.Play(crowd, clip, {.priority = 128, .oneShot = true});
    // A lower number is more important, and an equal one is not enough to push a voice out, so
    // this play is refused while the next one, at 0, takes a place from the crowd.
    mixer.Play(unimportant, clip, {.priority = 128, .oneShot = true});
    mixer.Play(important, clip, {.priority = 0, .oneShot = true});
    EXPECT_EQ(mixer.voiceCount(), Velmora::App::VoiceMixer::MaxVoices);
    // The count alone cannot tell who got in. Stopping the refused source removes nothing and
    // stopping the important one removes one voice, hence MaxVoices - 1.
    mixer.Stop(unimportant);
    mixer.Stop(important);
    EXPECT_EQ(mixer.voiceCount(), Velmora::App::VoiceMixer::MaxVoices - 1);
}

TEST_F(VoiceMixerTest, ClipsAtAnotherRateAreResampled) {
    Engine::AudioSource& source = Source();
    const Engine::AudioClip slow = Clip({0.0f, 0.5f}, Rate / 2);
    mixer.Play(source, slow, OneShot);
    // At half the output rate each frame moves half a sample: positions 0, 0.5, 1, 1.5 give 0, the
    // midpoint 0.25, 0.5, and the last sample held; at position 2 the clip is over.
    EXPECT_EQ(Mix(5), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.5f, 0.0f}));
}

} // namespace
