// RecordingAudioBackend: the backend of headless runs and tests. It makes no sound and keeps a line
// for every call, with the source's object path, the clip's name and the time, so a run can be
// checked for what it would have played.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace Engine {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class Action { Play, PlayOneShot, Stop, SetVolume };

    struct Entry {
        Action action;
        // The source's object path.
        std::string source;
        // The clip's name; empty for Stop and SetVolume.
        std::string clip;
        // The voice's volume (the source's times a one-shot's scale), or the source's new volume.
        float volume;
        // Unscaled seconds since the runtime started.
        double time;
    };

    void Play(const AudioSource& source, const AudioClip& clip, const VoiceSettings& settings,
              double timeSeconds) override;
    void Stop(const AudioSource& source, double timeSeconds) override;
    void SetVolume(const AudioSource& source, float volume, double timeSeconds) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // The entries with this action, in order.
    std::vector<Entry> Only(Action action) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Engine
