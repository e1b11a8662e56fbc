// MixerAudioBackend: forwarding the game's calls to the mixer, when there is one.
#include "app/frontend/MixerAudioBackend.h"

namespace Velmora::App {

void MixerAudioBackend::Play(const Engine::AudioSource& source, const Engine::AudioClip& clip,
                             const Engine::VoiceSettings& settings, double) {
    if (mixer_ != nullptr)
        mixer_->Play(source, clip, settings);
}

void MixerAudioBackend::Stop(const Engine::AudioSource& source, double) {
    if (mixer_ != nullptr)
        mixer_->Stop(source);
}

void MixerAudioBackend::SetVolume(const Engine::AudioSource& source, float volume, double) {
    if (mixer_ != nullptr)
        mixer_->SetVolume(source, volume);
}

} // namespace Velmora::App
