// The WAV loader: an input is a file's bytes. It decodes or fails with an error, and nothing crashes,
// leaks or breaks a sanitizer's rule on the way.
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavLoader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    Engine::ParseWav({data, size}, error);
    return 0;
}
