// StatusLine: the one line at the bottom of a terminal that shows the run as it goes (level, time,
// speed and stage, the progress to the finish with a bar of it, the chaser's state), redrawn in place
// with a carriage return. It never wraps, which would make every redraw a new line: it is cut to the
// terminal's width, the bar taking whatever room is left. It redraws every few frames of game time
// rather than every frame, which a terminal could not keep up with at full speed.
#pragma once

#include "app/RunObserver.h"

#include <ostream>
#include <string>

namespace Velmora::App {

class StatusLine {
public:
    // `columns` is the terminal's width; 0 asks the terminal on standard output at each redraw, so
    // that the line follows a resized terminal.
    explicit StatusLine(std::ostream& out, int columns = 0) : out_(out), columns_(columns) {}

    // Redraws the line from `status` on every sixth call; allocates nothing.
    void Update(const RunStatus& status);
    // Blanks the line so that an event line or the shell prompt can take its place.
    void Clear();

    // The line's text for `status` on a terminal `columns` wide.
    static std::string Format(const RunStatus& status, int columns);
    // The width of the terminal on standard output: what the terminal says, else $COLUMNS, else 80.
    static int TerminalColumns();

private:
    static constexpr int FramesPerRedraw = 6;

    std::ostream& out_;
    int columns_;
    int framesUntilRedraw_ = 0;
    bool shown_ = false;
};

} // namespace Velmora::App
