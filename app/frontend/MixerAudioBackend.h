// MixerAudioBackend: the game's audio calls played through a voice mixer, for a front end whose sound
// device pulls the mix (SDL's device thread in the window, Web Audio in the browser). A front end
// without a device leaves the mixer out, and then nothing plays, silently.
#pragma once

#include "app/frontend/VoiceMixer.h"
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace Velmora::App {

class MixerAudioBackend : public Engine::AudioBackend {
public:
    bool available() const { return mixer_ != nullptr; }

    void Play(const Engine::AudioSource& source, const Engine::AudioClip& clip,
              const Engine::VoiceSettings& settings, double timeSeconds) override;
    void Stop(const Engine::AudioSource& source, double timeSeconds) override;
    void SetVolume(const Engine::AudioSource& source, float volume, double timeSeconds) override;

protected:
    // Once the device is open, a mixer at its rate; null keeps the backend silent.
    void SetMixer(std::unique_ptr<VoiceMixer> mixer) { mixer_ = std::move(mixer); }
    VoiceMixer* mixer() const { return mixer_.get(); }

private:
    std::unique_ptr<VoiceMixer> mixer_;
};

} // namespace Velmora::App
