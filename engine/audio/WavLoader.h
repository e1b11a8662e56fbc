// Reading audio clips from RIFF/WAVE files holding PCM samples (8 or 16 bits, mono or stereo, any
// rate). Anything else is reported as a reason in `error`, never a crash, since content files can be
// damaged or mislabelled.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

// The clip in `bytes`, or nullptr with `error` saying what is wrong (without the file's name, which
// the caller knows).
std::unique_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

// The clip in the file at `filePath`, named after the file; the loader registered for ".wav".
std::unique_ptr<AudioClip> LoadWavFile(const std::string& filePath, std::string& error);

} // namespace Engine
