// ProgressBar: one line on a terminal that shows how much of a long job is done ("[####----]  312 of
// 600 runs"), redrawn in place, and taken off the screen when the job ends. Off a terminal it draws
// nothing, so a log or a pipe gets only the job's results.
#pragma once

#include <ostream>
#include <string>

namespace Velmora::App {

class ProgressBar {
public:
    // Draws on `out`, which must outlive the bar, when `terminal`; `what` names the units counted.
    ProgressBar(std::ostream& out, bool terminal, int total, std::string what);

    // Redraws the line for `done` of the total.
    void Show(int done);
    // Blanks the line.
    void Clear();

    // The line's text for `done` of `total`, for tests.
    static std::string Format(int done, int total, const std::string& what);

private:
    static constexpr int BarWidth = 30;

    std::ostream& out_;
    bool terminal_;
    int total_;
    std::string what_;
    bool shown_ = false;
};

} // namespace Velmora::App
