// AudioClip: a sound as content, decoded once when it loads. The engine needs only its duration to
// know when a source stops playing; the samples are kept for the window's sound output.
#pragma once

#include "engine/core/Asset.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class AudioClip : public Asset {
public:
    // `samples` are interleaved, one per channel per frame; `sampleRate` (frames per second) and
    // `channels` must be positive.
    AudioClip(int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Seconds, from the frame count and the sample rate.
    float duration() const { return duration_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Signed 16-bit, interleaved, whatever the depth of the file they came from.
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    float duration_;
};

} // namespace Engine
