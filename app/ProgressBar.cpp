/*
 * Redraws one terminal line in place: Show writes it and marks it shown, and Clear blanks it only
 * if that mark is set, so nothing is written off a terminal.
 */
#include "app/ProgressBar.h"

#include <algorithm>
#include <fmt/format.h>

namespace Velmora::App {

namespace {

// "\r" returns to the line's start and "\x1b[K" blanks the rest of it.
constexpr std::string_view ReturnAndBlank = "\r\x1b[K";

} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool terminal, int total, std::string what)
    : out_(out), terminal_(terminal), total_(total), what_(std::move(what)) {}

void ProgressBar::Show(int done) {
    if (!terminal_)
        return;
    out_ << ReturnAndBlank << Format(done, total_, what_);
    out_.flush();
    shown_ = true;
}

void ProgressBar::Clear() {
    if (!shown_)
        return;
    out_ << ReturnAndBlank;
    out_.flush();
    shown_ = false;
}

std::string ProgressBar::Format(int done, int total, const std::string& what) {
    // A total of 0 or less counts as finished, which also avoids dividing by zero.
    const double share = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
    // Truncated, not rounded: 599 of 600 fills 29 of 30 cells and reads 99%, so the bar is full
    // only when the work is.
    const int filled = static_cast<int>(share * BarWidth);
    return fmt::format("[{}{}] {:>3}%  {} of {} {}", std::string(static_cast<std::size_t>(filled), '#'),
                       std::string(static_cast<std::size_t>(BarWidth - filled), '-'),
                       static_cast<int>(share * 100.0), done, total, what);
}

} // namespace Velmora::App
