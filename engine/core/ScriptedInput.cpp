#include "engine/core/ScriptedInput.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

ScriptedInput::ScriptedInput(std::vector<Step> steps) : steps_(std::move(steps)) {
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
}

PointerSample ScriptedInput::Sample(const Time& time) {
    const double now = time.unscaledTimeSinceLevelLoad();
    if (now < lastSampleTime_)
        Restart();
    lastSampleTime_ = now;
    PointerSample sample;
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9)
        Apply(steps_[next_++], sample);
    sample.held = held_;
    sample.position = position_;
    return sample;
}

void ScriptedInput::Restart() {
    next_ = 0;
    held_ = false;
}

void ScriptedInput::Apply(const Step& step, PointerSample& sample) {
    switch (step.action) {
    case Action::Down:
        held_ = true;
        sample.pressed = true;
        position_ = step.position;
        break;
    case Action::Move:
        position_ = step.position;
        break;
    case Action::Up:
        held_ = false;
        sample.released = true;
        break;
    }
}

} // namespace Engine
