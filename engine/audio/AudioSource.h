// AudioSource: the component through which an object plays sounds: its own clip (played, looped,
// stopped) and one-shots that overlap it. It knows when its sounds end from the clips' durations, so
// `isPlaying` needs no answer from the backend. A runtime without the Audio service plays silently.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Audio;

class AudioSource : public Component {
public:
    // Early, so that a source plays on awake before the game's OnStart code can stop it.
    static constexpr int ExecutionOrder = -10000;
    static constexpr int MaxPriority = 256;

    static void Describe(TypeBuilder<AudioSource>& type);

    // The clip that Play plays; changing it does not touch what already plays.
    const Ref<AudioClip>& clip() const { return clip_; }
    void SetClip(Ref<AudioClip> clip) { clip_ = std::move(clip); }
    // 0..1 (values outside are clamped); a change reaches what plays at once.
    float volume() const;
    void SetVolume(float volume);
    // 0..256 (clamped); lower is more important when the backend runs out of voices.
    int priority() const;
    void SetPriority(int priority) { priority_ = priority; }
    // Read by the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Plays the clip from its start, ending its previous play; one-shots go on. Does nothing without
    // a clip or while the source is not active and enabled.
    void Play();
    // Plays `clip` once over whatever the source plays, at volume() x `volumeScale`, without changing
    // the source's clip. Does nothing for an empty clip or while the source is not active and enabled.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    // True while the clip (a looping one until Stop) or a one-shot still has time to play, counted in
    // unscaled seconds like the sound itself.
    bool isPlaying() const;

    // Plays on awake when the source first becomes active.
    void OnStart() override;
    void OnDestroyed() override;

private:
    VoiceSettings Settings(float volumeScale, bool oneShot) const;
    Audio* audio() const;
    double Now() const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    int priority_ = 128;
    bool loop_ = false;
    bool playOnAwake_ = true;

    bool clipLoops_ = false;
    double clipEnd_ = 0.0;
    double oneShotsEnd_ = 0.0;
};

} // namespace Engine
