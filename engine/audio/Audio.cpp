// Audio: forwarding to the backend with the time of the call.
#include "engine/audio/Audio.h"

#include "engine/core/Runtime.h"

#include <cassert>

namespace Engine {

// Passes each play, stop and volume change on to the backend, adding the time at the moment of the
// call, so callers never supply one. The runtime is held by reference and must outlive the
// service.
Audio::Audio(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(std::move(backend)) {
    assert(backend_ != nullptr);
}

Audio& Audio::Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend) {
    return runtime.AddService(std::make_unique<Audio>(runtime, std::move(backend)));
}

Audio& Audio::Of(Runtime& runtime) {
    return runtime.GetService<Audio>();
}

void Audio::Play(const AudioSource& source, const AudioClip& clip, const VoiceSettings& settings) {
    backend_->Play(source, clip, settings, Now());
}

void Audio::Stop(const AudioSource& source) {
    backend_->Stop(source, Now());
}

void Audio::SetVolume(const AudioSource& source, float volume) {
    backend_->SetVolume(source, volume, Now());
}

// The same clock from which AudioSource counts its end times, so both agree on when a sound
// started.
double Audio::Now() const {
    return runtime_.time().unscaledTimeExact();
}

} // namespace Engine
