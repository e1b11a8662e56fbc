// StatusLine: the one line at the bottom of a terminal that shows the run as it goes (level, time,
// speed and stage, a bar of the progress to the finish, the chaser's state), redrawn in place with a
// carriage return. It redraws every few frames of game time rather than every frame, which a
// terminal could not keep up with at full speed.
#pragma once

#include "app/RunObserver.h"

#include <ostream>

namespace Velmora::App {

class StatusLine {
public:
    explicit StatusLine(std::ostream& out) : out_(out) {}

    // Redraws the line from `status` on every sixth call; allocates nothing.
    void Update(const RunStatus& status);
    // Blanks the line so that an event line or the shell prompt can take its place.
    void Clear();

    // The line's text for `status`, for tests; `barWidth` cells of progress bar.
    static std::string Format(const RunStatus& status, int barWidth = BarWidth);

private:
    static constexpr int BarWidth = 24;
    static constexpr int FramesPerRedraw = 6;

    std::ostream& out_;
    int framesUntilRedraw_ = 0;
    bool shown_ = false;
};

} // namespace Velmora::App
