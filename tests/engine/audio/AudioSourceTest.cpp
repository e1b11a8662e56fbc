// Audio sources as the game and headless runs see them: one-shots overlapping the source's clip,
// when a source stops playing, what the recording backend logs, and sources that may not play.
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::AudioSource;
using Action = Engine::RecordingAudioBackend::Action;

constexpr float FrameDelta = 0.1f;
// A low rate keeps the clips small while still giving their lengths exactly: 0.25 s is 250
// samples.
constexpr int SamplesPerSecond = 1000;

// The samples are all zero, since only the length matters here. The identity's name is what the
// recording backend writes into the clip field of its entries.
std::unique_ptr<Engine::AudioClip> MakeClip(const std::string& name, float seconds) {
    auto clip = std::make_unique<Engine::AudioClip>(
        SamplesPerSecond, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * SamplesPerSecond)));
    clip->SetIdentity(name, "Sounds/" + name + ".wav");
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        Engine::RegisterAudioTypes(runtime.types());
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        // The raw pointer is taken before the move, which leaves backend empty. The tests read the
        // log through it while the installed service uses the backend.
        recording = backend.get();
        Engine::Audio::Install(runtime, std::move(backend));
    }

    AudioSource& MakeSource(Engine::GameObject* parent = nullptr) {
        AudioSource& source = runtime.CreateObject("Coin", parent).AddComponent<AudioSource>();
        // Play on awake is on by default. Turning it off keeps the log down to the sounds a test
        // starts itself.
        source.SetPlayOnAwake(false);
        return source;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(FrameDelta);
    }

    Engine::Runtime runtime;
    Engine::RecordingAudioBackend* recording = nullptr;
    // Neither length is a multiple of the 0.1 s frame, so a clip ends inside a frame and rounding
    // cannot shift the frame in which isPlaying changes.
    std::unique_ptr<Engine::AudioClip> chime = MakeClip("Chime", 0.25f);
    std::unique_ptr<Engine::AudioClip> whoosh = MakeClip("Whoosh", 0.55f);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndTheSourcePlaysUntilTheLongestEnds) {
    AudioSource& source = MakeSource(&runtime.CreateObject("Level"));
    source.SetVolume(0.8f);
    // The logged volume is the source's volume times the one-shot's own scale: 0.8 x 0.5 = 0.4.
    // Chime below gives no scale and is logged at 0.8.
    source.PlayOneShot(whoosh.get(), 0.5f);
    Frames(2);
    source.PlayOneShot(chime.get());

    const auto plays = recording->Only(Action::PlayOneShot);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "Level/Coin");
    EXPECT_EQ(plays[0].clip, "Whoosh");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_DOUBLE_EQ(plays[0].time, 0.0);
    EXPECT_EQ(plays[1].clip, "Chime");
    EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);
    EXPECT_NEAR(plays[1].time, 0.2, 1e-6);
    EXPECT_FALSE(source.clip()) << "a one-shot leaves the source's clip alone";

    // Chime, started at 0.2 s, ends at 0.45 s, while Whoosh runs to 0.55 s. The source is
    // therefore still playing after five frames and silent after six.
    Frames(3);
    EXPECT_TRUE(source.isPlaying()) << "Whoosh is still playing at 0.5 s, after Chime ended";
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(recording->Only(Action::Stop).empty()) << "sounds that end are not stopped";
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndALoopingClipPlaysUntilStop) {
    AudioSource& source = MakeSource();
    source.SetClip(chime.get());
    source.Play();
    Frames(2);
    source.Play();
    Frames(2);
    EXPECT_TRUE(source.isPlaying()) << "restarted at 0.2 s, so it ends at 0.45 s";
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    // Two seconds is eight times Chime's length, so only looping can keep the source playing.
    Frames(20);
    EXPECT_TRUE(source.isPlaying());
    source.SetVolume(0.3f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    const auto& entries = recording->entries();
    // Three plays, the volume change and the stop. Restarting a playing clip, a clip running out
    // and SetLoop on a silent source add no entries of their own.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].action, Action::Play);
    EXPECT_EQ(entries[1].action, Action::Play);
    EXPECT_EQ(entries[2].action, Action::Play);
    EXPECT_EQ(entries[3].action, Action::SetVolume);
    EXPECT_FLOAT_EQ(entries[3].volume, 0.3f);
    EXPECT_EQ(entries[4].action, Action::Stop);
    EXPECT_EQ(entries[4].source, "Coin");
    // Five frames for the restarted clip and twenty for the loop make 25 x 0.1 = 2.5 s.
    EXPECT_NEAR(entries[4].time, 2.5, 1e-5);
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
    AudioSource& source = MakeSource();
    // A time scale of zero halts scaled game time altogether, so the 0.25 s clip can end within
    // three frames only if the source counts unscaled time.
    runtime.time().SetTimeScale(0.0f);
    source.PlayOneShot(chime.get());
    Frames(3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeWaitsUntilTheSourceIsFirstActive) {
    Engine::GameObject& object = runtime.CreateObject("Music");
    // Deactivated before the source is added, so the source isn't active at any point until the
    // test turns the object on. That leaves time to give it a clip first.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(whoosh.get());
    Frames(2);
    EXPECT_TRUE(recording->entries().empty());

    object.SetActive(true);
    Frames(1);
    const auto plays = recording->Only(Action::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Whoosh");
    // The sound starts inside the third frame, whose time is already 0.3 s. A sound started by
    // hand before the first frame is logged at 0.0 instead.
    EXPECT_NEAR(plays[0].time, 0.3, 1e-6);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndADestroyedOneIsStopped) {
    AudioSource& disabled = MakeSource();
    disabled.SetEnabled(false);
    // Tries both ways to start a sound. Neither reaches the backend, so the disabled source adds
    // nothing to the log that the destroyed one is checked against.
    disabled.PlayOneShot(chime.get());
    disabled.SetClip(chime.get());
    disabled.Play();
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_TRUE(recording->entries().empty());

    AudioSource& destroyed = MakeSource();
    destroyed.PlayOneShot(whoosh.get());
    runtime.Destroy(destroyed.gameObject());
    // One frame is shorter than Whoosh's 0.55 s, so the sound can't have run out by itself. The
    // logged stop comes from the destruction.
    Frames(1);

    const auto stops = recording->Only(Action::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].source, "Coin");
}

// No audio service is installed on this runtime, so the source has to work out from the clip's
// length when it ends: still playing at 0.1 s, finished at 0.3 s for a 0.25 s clip. Game code that
// waits on isPlaying therefore behaves the same without sound.
TEST(AudioSourceWithoutServiceTest, SourceKeepsTimeSilently) {
    Engine::Runtime runtime;
    const auto clip = MakeClip("Chime", 0.25f);
    AudioSource& source = runtime.CreateObject("Coin").AddComponent<AudioSource>();

    source.PlayOneShot(clip.get());
    runtime.Frame(0.1f);
    EXPECT_TRUE(source.isPlaying());
    runtime.Frame(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

} // namespace
