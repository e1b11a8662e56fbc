// SdlAudioBackend: the game's sounds through the sound device. The device's thread pulls the mix of
// the voice mixer, which the game's calls change; without a device the backend plays nothing.
#pragma once

#include "app/frontend/MixerAudioBackend.h"

#include <cstdint>

namespace Velmora::App {

class SdlAudioBackend : public MixerAudioBackend {
public:
    // Opens the default sound device; the sound libraries' own messages reach standard error only when
    // `verbose`.
    explicit SdlAudioBackend(bool verbose = false);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    bool verbose_;
    std::uint32_t device_ = 0;
};

} // namespace Velmora::App
