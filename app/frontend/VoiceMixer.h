// VoiceMixer: the voices that play and their mix into stereo frames. One-shots overlap whatever
// plays, a source's own clip replaces its previous one, looping clips (the music) wrap around until
// stopped, and when voices run out the least important one gives way to a more important one. Clips
// are converted once to the output rate and kept by the voices that play them, so mixing never
// touches engine objects and may run on the sound device's thread while the game changes voices.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Velmora::App {

class VoiceMixer {
public:
    static constexpr std::size_t MaxVoices = 32;

    // Mixes at `sampleRate` frames per second.
    explicit VoiceMixer(int sampleRate) : rate_(sampleRate) {}

    // Main thread only, as the audio backend's calls are.
    void Play(const Engine::AudioSource& source, const Engine::AudioClip& clip,
              const Engine::VoiceSettings& settings);
    void Stop(const Engine::AudioSource& source);
    void SetVolume(const Engine::AudioSource& source, float volume);

    // Any thread. Writes the next `frames` stereo frames (left, right, ...) of every voice into
    // `out`, softly limited to -1..1, and ends the voices whose clips have run out.
    void Mix(float* out, int frames);
    std::size_t voiceCount() const;

private:
    // The clip at the output rate, -1..1, one vector a channel (mono plays on both).
    struct Samples {
        std::vector<float> left;
        std::vector<float> right;
    };
    struct Voice {
        const Engine::AudioSource* source;
        std::shared_ptr<const Samples> samples;
        std::size_t position = 0;
        float volumeScale = 1.0f;
        float gain = 1.0f;
        int priority = 128;
        bool loop = false;
        bool oneShot = false;
    };
    struct CachedClip {
        Engine::Ref<const Engine::AudioClip> clip;
        std::shared_ptr<const Samples> samples;
    };

    std::shared_ptr<const Samples> Convert(const Engine::AudioClip& clip);
    // Makes room for a voice of `priority`; false when every voice is at least as important.
    bool MakeRoom(int priority);

    int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    // Main thread only.
    std::unordered_map<const Engine::AudioClip*, CachedClip> clips_;
};

} // namespace Velmora::App
