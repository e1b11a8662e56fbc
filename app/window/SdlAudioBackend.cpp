// SdlAudioBackend: opening the device in the mixer's format.
#include "app/window/SdlAudioBackend.h"

#include "app/window/MutedStandardError.h"

#include <SDL.h>

namespace Velmora::App {

namespace {

constexpr int WantedRate = 44100;
// About 23 ms at 44.1 kHz: short enough that a sound starts with its event.
constexpr Uint16 BufferFrames = 1024;

} // namespace

SdlAudioBackend::SdlAudioBackend(bool verbose) : verbose_(verbose) {
    const MutedStandardError muted(verbose_);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = WantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlAudioBackend::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SetMixer(std::make_unique<VoiceMixer>(obtained.freq));
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0)
        return;
    const MutedStandardError muted(verbose_);
    // Closing waits for the device's thread, so the mixer outlives its last pull.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
    const int frames = length / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioBackend*>(self)->mixer()->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace Velmora::App
