// A pointer timeline: "down", "move" and "up" events at seconds of real time since the current
// level's scene loaded. The timeline starts again whenever a new scene loads.
#pragma once

#include "engine/core/Input.h"

#include <vector>

namespace Engine {

class ScriptedInput : public InputSource {
public:
    enum class Action { Down, Move, Up };
    struct Step {
        double time;
        Action action;
        Vector2 position{0.0f};
    };

    // Steps in time order (equal times keep their order).
    explicit ScriptedInput(std::vector<Step> steps);
    PointerSample Sample(const Time& time) override;

private:
    void Restart();
    void Apply(const Step& step, PointerSample& sample);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double lastSampleTime_ = -1.0;
    bool held_ = false;
    Vector2 position_{0.0f};
};

} // namespace Engine
