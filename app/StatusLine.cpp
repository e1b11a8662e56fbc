#include "app/StatusLine.h"

#include "app/EventPrinter.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace Velmora::App {

namespace {

// "\r" returns to the line's start and "\x1b[K" blanks the rest of it, so a shorter line leaves no
// tail of the longer one before it.
constexpr std::string_view ReturnAndBlank = "\r\x1b[K";

void WriteLine(fmt::memory_buffer& line, const RunStatus& status, int barWidth) {
    const float shown = std::clamp(status.progress, 0.0f, 1.0f);
    const int filled = static_cast<int>(std::lround(shown * static_cast<float>(barWidth)));
    auto out = std::back_inserter(line);
    fmt::format_to(out, "level {} {:>7.2f} s {:>5.1f} u/s {:<6} [", status.level, status.time, status.speed,
                   EventPrinter::StageName(status.speed));
    for (int cell = 0; cell < barWidth; ++cell)
        line.push_back(cell < filled ? '#' : '-');
    fmt::format_to(out, "] {:>3}%  chaser {}", static_cast<int>(std::lround(shown * 100.0f)), status.chaser);
}

} // namespace

void StatusLine::Update(const RunStatus& status) {
    if (framesUntilRedraw_-- > 0)
        return;
    framesUntilRedraw_ = FramesPerRedraw - 1;
    fmt::memory_buffer line;
    line.append(ReturnAndBlank);
    WriteLine(line, status, BarWidth);
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
    shown_ = true;
}

void StatusLine::Clear() {
    if (!shown_)
        return;
    out_ << ReturnAndBlank;
    out_.flush();
    shown_ = false;
    framesUntilRedraw_ = 0;
}

std::string StatusLine::Format(const RunStatus& status, int barWidth) {
    fmt::memory_buffer line;
    WriteLine(line, status, barWidth);
    return fmt::to_string(line);
}

} // namespace Velmora::App
