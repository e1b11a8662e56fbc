// A pointer timeline: "down", "move" and "up" events at seconds of real time since the current
// level's scene loaded. The timeline starts again whenever a new scene loads; or, where the steps are
// divided by Scene steps (as a recording is), each scene that loads plays the next part, and once the
// parts run out the pointer stays up.
#pragma once

#include "engine/core/Input.h"

#include <vector>

namespace Engine {

class ScriptedInput : public InputSource {
public:
    // Scene starts the part of the next scene to load; its time and position are not used.
    enum class Action { Down, Move, Up, Scene };
    struct Step {
        double time;
        Action action;
        Vector2 position{0.0f};
    };

    // Steps in time order within each part (equal times keep their order).
    explicit ScriptedInput(std::vector<Step> steps);
    PointerSample Sample(const Time& time) override;

    // What `step` does to a pointer that is `held` at `position`, and to the sample of its frame.
    static void Apply(const Step& step, bool& held, Vector2& position, PointerSample& sample);

private:
    void Restart();
    const std::vector<Step>& Timeline() const;

    // One timeline for every scene, or with Scene steps one a scene, in the order they load.
    std::vector<std::vector<Step>> timelines_;
    bool divided_ = false;
    std::size_t scene_ = 0;
    std::size_t next_ = 0;
    double lastSampleTime_ = -1.0;
    bool held_ = false;
    Vector2 position_{0.0f};
};

} // namespace Engine
