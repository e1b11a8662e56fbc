// AudioClip: the duration follows from the samples, so it is computed once here.
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace Engine {

AudioClip::AudioClip(int sampleRate, int channels, std::vector<std::int16_t> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)), duration_(0.0f) {
    assert(sampleRate_ > 0 && channels_ > 0);
    duration_ = static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
}

} // namespace Engine
