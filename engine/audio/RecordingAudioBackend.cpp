// RecordingAudioBackend: one entry per backend call.
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Engine {

// Turns each backend call into an entry appended in call order. Paths and clip names are stored as
// strings, so entries stay readable after the source or clip is gone.
void RecordingAudioBackend::Play(const AudioSource& source, const AudioClip& clip,
                                 const VoiceSettings& settings, double timeSeconds) {
    // The two factors are multiplied: a source at 0.5 with a one-shot scale of 0.5 is recorded as
    // 0.25.
    entries_.push_back({settings.oneShot ? Action::PlayOneShot : Action::Play, source.gameObject().path(),
                        clip.name(), settings.volume * settings.volumeScale, timeSeconds});
}

void RecordingAudioBackend::Stop(const AudioSource& source, double timeSeconds) {
    entries_.push_back({Action::Stop, source.gameObject().path(), {}, source.volume(), timeSeconds});
}

void RecordingAudioBackend::SetVolume(const AudioSource& source, float volume, double timeSeconds) {
    // The source's volume alone, without the scale of one-shots still playing.
    entries_.push_back({Action::SetVolume, source.gameObject().path(), {}, volume, timeSeconds});
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::Only(Action action) const {
    std::vector<Entry> matching;
    for (const Entry& entry : entries_)
        if (entry.action == action)
            matching.push_back(entry);
    return matching;
}

} // namespace Engine
