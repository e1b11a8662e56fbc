// Audio: the runtime's sound service, through which every audio source plays. It owns the backend
// and stamps each call with the runtime's unscaled time.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace Engine {

class Runtime;

class Audio {
public:
    // `backend` must not be null.
    Audio(Runtime& runtime, std::unique_ptr<AudioBackend> backend);

    // Adds the service to `runtime` with `backend`, replacing one added before; `runtime` owns it.
    static Audio& Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
    // The service added to `runtime`; asserts that there is one.
    static Audio& Of(Runtime& runtime);

    AudioBackend& backend() const { return *backend_; }

    void Play(const AudioSource& source, const AudioClip& clip, const VoiceSettings& settings);
    void Stop(const AudioSource& source);
    void SetVolume(const AudioSource& source, float volume);

private:
    double Now() const;

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace Engine
