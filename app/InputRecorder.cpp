#include "app/InputRecorder.h"

#include "app/InputScript.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Velmora::App {

namespace {

// The screen that scripts are written for.
constexpr Engine::Vector2 ScreenSize{1080.0f, 1920.0f};

} // namespace

InputRecorder::InputRecorder(std::shared_ptr<Engine::InputSource> source, Engine::Runtime& runtime,
                             std::ostream& out)
    : source_(std::move(source)), runtime_(runtime), out_(out) {}

Engine::PointerSample InputRecorder::Sample(const Engine::Time& time) {
    Engine::PointerSample raw = source_->Sample(time);
    raw.position = glm::clamp(raw.position, Engine::Vector2(0.0f), ScreenSize);
    // The same rule as the script's: time since the scene loaded going back is a new scene.
    const double now = time.unscaledTimeSinceLevelLoad();
    if (now < lastSampleTime_ || lastSampleTime_ < 0.0)
        StartPart();
    lastSampleTime_ = now;
    Engine::PointerSample sample;
    Follow(raw, now, sample);
    sample.held = held_;
    sample.position = position_;
    return sample;
}

void InputRecorder::StartPart() {
    out_ << InputScriptLine({0.0, Action::Scene, {}}) << "  # " << runtime_.activeScene().name() << '\n';
    held_ = false;
}

void InputRecorder::Follow(const Engine::PointerSample& raw, double time, Engine::PointerSample& sample) {
    const Step down{time, Action::Down, raw.position};
    const Step up{time, Action::Up, {}};
    if (raw.pressed && raw.released) {
        // A tap between two samples, or a lift and a new press when the pointer is down again.
        if (raw.held) {
            if (held_)
                Record(up, sample);
            Record(down, sample);
        } else {
            Record(down, sample);
            Record(up, sample);
        }
        return;
    }
    // Down anew, or still down when the scene's part started (the part starts with the pointer up).
    if (raw.held && (raw.pressed || !held_)) {
        Record(down, sample);
        return;
    }
    if (raw.position != position_)
        Record({time, Action::Move, raw.position}, sample);
    if (raw.released && held_)
        Record(up, sample);
}

void InputRecorder::Record(const Step& step, Engine::PointerSample& sample) {
    out_ << InputScriptLine(step) << '\n';
    Engine::ScriptedInput::Apply(step, held_, position_, sample);
}

} // namespace Velmora::App
