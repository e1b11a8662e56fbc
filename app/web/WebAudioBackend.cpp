// WebAudioBackend: one audio context and one script processor node, kept by the page's JavaScript,
// which calls back into the mixer for every block of frames.
#include "app/web/WebAudioBackend.h"

#include <cmath>
#include <emscripten.h>

namespace {

// About 46 ms at 44.1 kHz: long enough that a frame drawn slowly by a software renderer does not
// starve the sound, short enough that a sound starts with its event.
constexpr int BlockFrames = 2048;

// clang-format off
// The context's sample rate, or 0 where there is no Web Audio.
EM_JS(int, OpenAudioContext, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    try {
        Module.velmoraAudio = { context: new Context() };
    } catch (error) {
        return 0;
    }
    return Module.velmoraAudio.context.sampleRate;
});

// Each block of frames is mixed by velmora_mix_audio into a buffer on the heap, interleaved stereo,
// and copied into the node's two channels.
EM_JS(void, StartAudioProcessing, (void* mixer, int frames), {
    const audio = Module.velmoraAudio;
    const buffer = _malloc(frames * 2 * 4);
    const node = audio.context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (event) => {
        _velmora_mix_audio(mixer, buffer, frames);
        const mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * 2);
        const left = event.outputBuffer.getChannelData(0);
        const right = event.outputBuffer.getChannelData(1);
        for (let i = 0; i < frames; ++i) {
            left[i] = mixed[2 * i];
            right[i] = mixed[2 * i + 1];
        }
    };
    node.connect(audio.context.destination);
    audio.node = node;
    audio.buffer = buffer;
});

EM_JS(void, ResumeAudioContext, (), {
    const audio = Module.velmoraAudio;
    if (audio && audio.context.state !== "running")
        audio.context.resume();
});

EM_JS(int, AudioRunning, (), {
    const audio = Module.velmoraAudio;
    return audio && audio.context.state === "running" ? 1 : 0;
});

EM_JS(void, CloseAudioContext, (), {
    const audio = Module.velmoraAudio;
    if (!audio)
        return;
    if (audio.node) {
        audio.node.disconnect();
        audio.node.onaudioprocess = null;
        _free(audio.buffer);
    }
    audio.context.close();
    delete Module.velmoraAudio;
});
// clang-format on

} // namespace

// Called by the page's JavaScript with the mixer it was given, on the page's thread.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_mix_audio(Velmora::App::VoiceMixer* mixer, float* out,
                                                       int frames) {
    mixer->Mix(out, frames);
}

namespace Velmora::App {

WebAudioBackend::WebAudioBackend() {
    rate_ = OpenAudioContext();
    if (rate_ <= 0)
        return;
    SetMixer(std::make_unique<VoiceMixer>(rate_));
    StartAudioProcessing(mixer(), BlockFrames);
}

WebAudioBackend::~WebAudioBackend() {
    CloseAudioContext();
}

void WebAudioBackend::Resume() {
    ResumeAudioContext();
}

void WebAudioBackend::KeepTime(float seconds) {
    if (!available() || AudioRunning() != 0) {
        framesDue_ = 0.0;
        return;
    }
    framesDue_ += static_cast<double>(seconds) * rate_;
    const auto frames = static_cast<int>(std::floor(framesDue_));
    framesDue_ -= frames;
    unheard_.resize(static_cast<std::size_t>(frames) * 2);
    mixer()->Mix(unheard_.data(), frames);
}

} // namespace Velmora::App
