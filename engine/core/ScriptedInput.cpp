/*
 * Replays pointer steps against the time since the level loaded. The constructor splits the steps
 * into timelines, and Sample applies those that have come due, carrying the held state and
 * position between frames.
 */
#include "engine/core/ScriptedInput.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

ScriptedInput::ScriptedInput(std::vector<Step> steps) : timelines_(1) {
    for (const Step& step : steps) {
        if (step.action != Action::Scene) {
            timelines_.back().push_back(step);
            continue;
        }
        // Steps before the first Scene step, if any, are the first scene's part.
        if (divided_ || !timelines_.back().empty())
            timelines_.emplace_back();
        // Set even when no timeline was added: Scene, Scene, Down leaves the first scene's part
        // empty and puts Down in the second.
        divided_ = true;
    }
    for (std::vector<Step>& timeline : timelines_)
        std::stable_sort(timeline.begin(), timeline.end(),
                         [](const Step& a, const Step& b) { return a.time < b.time; });
}

PointerSample ScriptedInput::Sample(const Time& time) {
    const double now = time.unscaledTimeSinceLevelLoad();
    // The clock running backwards is the sign of a new scene; starting from -1, the first sample
    // does not restart.
    if (now < lastSampleTime_)
        Restart();
    lastSampleTime_ = now;
    PointerSample sample;
    const std::vector<Step>& timeline = Timeline();
    // Several steps may fall in one frame: a Down and an Up together give pressed and released,
    // with held false.
    while (next_ < timeline.size() && timeline[next_].time <= now + 1e-9)
        Apply(timeline[next_++], held_, position_, sample);
    sample.held = held_;
    sample.position = position_;
    return sample;
}

void ScriptedInput::Restart() {
    if (divided_)
        ++scene_;
    next_ = 0;
    held_ = false;
}

const std::vector<ScriptedInput::Step>& ScriptedInput::Timeline() const {
    // Static, since a reference to it is returned.
    static const std::vector<Step> none;
    return scene_ < timelines_.size() ? timelines_[scene_] : none;
}

void ScriptedInput::Apply(const Step& step, bool& held, Vector2& position, PointerSample& sample) {
    switch (step.action) {
    case Action::Down:
        held = true;
        sample.pressed = true;
        position = step.position;
        break;
    case Action::Move:
        position = step.position;
        break;
    case Action::Up:
        held = false;
        sample.released = true;
        break;
    case Action::Scene:
        break;
    }
}

} // namespace Engine
