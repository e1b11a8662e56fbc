// AudioSource: playing through the Audio service and keeping the end times of what plays.
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

// Starts, stops and tracks sounds by arithmetic on the runtime's unscaled clock: playing stores an
// end time, and isPlaying compares that with now. The end times are kept whether or not an Audio
// service exists; the service is looked up on each call and skipped when absent.
void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Name("AudioSource")
        .Order(ExecutionOrder)
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_, Within(0.0, 1.0))
        .Field("priority", &AudioSource::priority_, Within(0, MaxPriority))
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

float AudioSource::volume() const {
    return std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    // Stored even when nothing plays, since the next Play or PlayOneShot reads it through
    // Settings.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Audio* sound = audio(); sound != nullptr && isPlaying())
        sound->SetVolume(*this, volume_);
}

int AudioSource::priority() const {
    // SetPriority stores its value unclamped, so the range is enforced here.
    return std::clamp(priority_, 0, MaxPriority);
}

void AudioSource::Play() {
    const AudioClip* played = clip_.Get();
    if (played == nullptr || !isActiveAndEnabled())
        return;
    // Copied so that a later SetLoop doesn't change whether the current play counts as endless.
    clipLoops_ = loop_;
    // Overwrites the previous end: a 2.5 s clip started at 10 ends at 12.5, whatever played
    // before.
    clipEnd_ = Now() + played->duration();
    if (Audio* sound = audio())
        sound->Play(*this, *played, Settings(1.0f, false));
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    const AudioClip* played = clip.Get();
    if (played == nullptr || !isActiveAndEnabled())
        return;
    // One-shots overlap, so the latest end wins: with one ending at 5.0, another ending at 4.2
    // leaves 5.0.
    oneShotsEnd_ = std::max(oneShotsEnd_, Now() + played->duration());
    if (Audio* sound = audio())
        sound->Play(*this, *played, Settings(std::max(0.0f, volumeScale), true));
}

void AudioSource::Stop() {
    if (!isPlaying())
        return;
    // All three must be cleared, as isPlaying is true if any one of them still holds.
    clipLoops_ = false;
    clipEnd_ = 0.0;
    oneShotsEnd_ = 0.0;
    if (Audio* sound = audio())
        sound->Stop(*this);
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    return clipLoops_ || now < clipEnd_ || now < oneShotsEnd_;
}

void AudioSource::OnStart() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDestroyed() {
    Stop();
}

VoiceSettings AudioSource::Settings(float volumeScale, bool oneShot) const {
    // The scale travels apart from the volume, so a backend can apply a later SetVolume and keep
    // the scale.
    return {.volume = volume(),
            .volumeScale = volumeScale,
            .priority = priority(),
            .loop = !oneShot && loop_,
            .oneShot = oneShot};
}

Audio* AudioSource::audio() const {
    return runtime().FindService<Audio>();
}

double AudioSource::Now() const {
    return runtime().time().unscaledTimeExact();
}

} // namespace Engine
