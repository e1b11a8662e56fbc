// AudioBackend: the seam between audio sources and whatever makes sound. The window front end
// implements it over its sound device; headless runs and tests record what would have played.
#pragma once

namespace Engine {

class AudioClip;
class AudioSource;

// How a voice plays, as the source asked at the moment it started.
struct VoiceSettings {
    // The source's volume, 0..1.
    float volume = 1.0f;
    // A one-shot's scale of the source's volume; 1 for the source's own clip.
    float volumeScale = 1.0f;
    // 0..256; when voices run out, lower values are kept first.
    int priority = 128;
    bool loop = false;
    // A one-shot overlaps whatever its source plays; the source's own clip replaces the previous one.
    bool oneShot = false;
};

// Called from the main thread only. Times are the runtime's unscaled seconds, since sound runs in real
// time whatever the time scale. A source destroyed while it plays is stopped first, so a backend may
// keep pointers to the source and the clip while their voices last; only its destructor, which may run
// after the runtime's objects and assets are gone, must not reach them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` on a new voice for `source`.
    virtual void Play(const AudioSource& source, const AudioClip& clip, const VoiceSettings& settings,
                      double timeSeconds) = 0;
    // Ends every voice of `source`, one-shots included.
    virtual void Stop(const AudioSource& source, double timeSeconds) = 0;
    // The source's volume changed; its voices keep their own one-shot scale of it.
    virtual void SetVolume(const AudioSource& source, float volume, double timeSeconds) = 0;
};

} // namespace Engine
