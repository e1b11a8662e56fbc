// VoiceMixer: the voice list, guarded by one mutex that the game's thread holds only to change it
// and the device's thread only to mix one buffer.
#include "app/frontend/VoiceMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Velmora::App {

// Mixes the playing voices into interleaved stereo, each voice reading shared samples already
// converted to the output rate. Play converts or finds the clip's samples before it takes the
// lock, so resampling does not hold up Mix. The clip cache is therefore outside the mutex, and
// Play must stay on one thread. Voices belong to a source by its address; Mix advances them and
// drops those that have ended.
void VoiceMixer::Play(const Engine::AudioSource& source, const Engine::AudioClip& clip,
                      const Engine::VoiceSettings& settings) {
    std::shared_ptr<const Samples> samples = Convert(clip);
    const std::lock_guard lock(mutex_);
    // A source has one voice that is not a one-shot, so playing again replaces it, while one-shots
    // overlap. Doing this first frees a place before MakeRoom looks for one.
    if (!settings.oneShot)
        std::erase_if(voices_, [&](const Voice& voice) { return voice.source == &source && !voice.oneShot; });
    if (!MakeRoom(settings.priority))
        return;
    voices_.push_back({.source = &source,
                       .samples = std::move(samples),
                       .volumeScale = settings.volumeScale,
                       .gain = settings.volume * settings.volumeScale,
                       .priority = settings.priority,
                       .loop = settings.loop,
                       .oneShot = settings.oneShot});
}

void VoiceMixer::Stop(const Engine::AudioSource& source) {
    const std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& voice) { return voice.source == &source; });
}

void VoiceMixer::SetVolume(const Engine::AudioSource& source, float volume) {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_)
        if (voice.source == &source)
            voice.gain = volume * voice.volumeScale;
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        const Samples& samples = *voice.samples;
        const std::size_t length = samples.left.size();
        // The length test keeps a looping voice without samples from wrapping to 0 and reading
        // past the end.
        for (int frame = 0; frame < frames && length > 0; ++frame) {
            if (voice.position >= length) {
                if (!voice.loop)
                    break;
                voice.position = 0;
            }
            out[2 * frame] += samples.left[voice.position] * voice.gain;
            out[2 * frame + 1] += samples.right[voice.position] * voice.gain;
            ++voice.position;
        }
    }
    std::erase_if(voices_, [](const Voice& voice) {
        return !voice.loop && voice.position >= voice.samples->left.size();
    });
    // Many loud voices at once must not wrap around or clip hard.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::tanh(out[i]);
}

std::size_t VoiceMixer::voiceCount() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

// Linear resampling is enough for the short, synthesised clips the game ships.
std::shared_ptr<const VoiceMixer::Samples> VoiceMixer::Convert(const Engine::AudioClip& clip) {
    CachedClip& cached = clips_[&clip];
    // The key is only an address, so the Ref stored beside the samples must still refer to this
    // clip; otherwise it is converted again.
    if (cached.samples != nullptr && cached.clip == &clip)
        return cached.samples;
    auto samples = std::make_shared<Samples>();
    const std::size_t sourceFrames = clip.frameCount();
    const auto channels = static_cast<std::size_t>(clip.channels());
    // Source frames per output frame: 22050 Hz played at 44100 gives 0.5, so 1000 frames become
    // 2000.
    const double step = static_cast<double>(clip.sampleRate()) / rate_;
    const auto frames = static_cast<std::size_t>(std::floor(static_cast<double>(sourceFrames) / step));
    samples->left.resize(frames);
    samples->right.resize(frames);
    auto sampleAt = [&](std::size_t frame, std::size_t channel) {
        // The last frame blends with itself, and mono feeds both sides. An empty clip yields no
        // output frames, so the subtraction is not reached with zero.
        const std::size_t clamped = std::min(frame, sourceFrames - 1);
        return static_cast<float>(clip.samples()[clamped * channels + std::min(channel, channels - 1)]) /
               32768.0f;
    };
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double at = static_cast<double>(frame) * step;
        const auto before = static_cast<std::size_t>(at);
        const auto t = static_cast<float>(at - static_cast<double>(before));
        samples->left[frame] = sampleAt(before, 0) * (1.0f - t) + sampleAt(before + 1, 0) * t;
        samples->right[frame] = sampleAt(before, 1) * (1.0f - t) + sampleAt(before + 1, 1) * t;
    }
    cached = {Engine::Ref<const Engine::AudioClip>(&clip), samples};
    return samples;
}

bool VoiceMixer::MakeRoom(int priority) {
    if (voices_.size() < MaxVoices)
        return true;
    // A larger number means less important. Among equals the first, and so the oldest, is picked;
    // a newcomer must be strictly more important to replace it. The caller holds the mutex.
    const auto least = std::max_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
        return a.priority < b.priority;
    });
    if (least->priority <= priority)
        return false;
    voices_.erase(least);
    return true;
}

} // namespace Velmora::App
