// SdlAudioBackend: the game's sounds through the sound device. The device's thread pulls the mix of
// the voice mixer, which the game's calls change; without a device the backend plays nothing.
#pragma once

#include "app/window/VoiceMixer.h"
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>

namespace Velmora::App {

class SdlAudioBackend : public Engine::AudioBackend {
public:
    // Opens the default sound device.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool available() const { return device_ != 0; }

    void Play(const Engine::AudioSource& source, const Engine::AudioClip& clip,
              const Engine::VoiceSettings& settings, double timeSeconds) override;
    void Stop(const Engine::AudioSource& source, double timeSeconds) override;
    void SetVolume(const Engine::AudioSource& source, float volume, double timeSeconds) override;

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    std::unique_ptr<VoiceMixer> mixer_;
};

} // namespace Velmora::App
