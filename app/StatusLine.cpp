#include "app/StatusLine.h"

#include "app/EventPrinter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <iterator>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Velmora::App {

namespace {

// "\r" returns to the line's start and "\x1b[K" blanks the rest of it, so a shorter line leaves no
// tail of the longer one before it.
constexpr std::string_view ReturnAndBlank = "\r\x1b[K";
constexpr int LongestBar = 24;
// A bar narrower than this says too little to be worth its room.
constexpr int ShortestBar = 6;
constexpr int DefaultColumns = 80;

// The text, then as much of a bar as fits in `room` characters, then cut to `room`. The chaser's
// state is padded to its longest name, so that the bar stays put as the state changes.
void WriteLine(fmt::memory_buffer& line, const RunStatus& status, int room) {
    const std::size_t start = line.size();
    const float shown = std::clamp(status.progress, 0.0f, 1.0f);
    auto out = std::back_inserter(line);
    fmt::format_to(out, "level {} {:>7.2f} s {:>5.1f} u/s {:<6} {:>3}%  chaser {:<13}", status.level,
                   status.time, status.speed, EventPrinter::StageName(status.speed),
                   static_cast<int>(std::lround(shown * 100.0f)), status.chaser);
    const int used = static_cast<int>(line.size() - start);
    const int bar = std::min(LongestBar, room - used - 3);
    if (bar >= ShortestBar) {
        const int filled = static_cast<int>(std::lround(shown * static_cast<float>(bar)));
        line.append(std::string_view(" ["));
        for (int cell = 0; cell < bar; ++cell)
            line.push_back(cell < filled ? '#' : '-');
        line.push_back(']');
    }
    if (static_cast<int>(line.size() - start) > room)
        line.resize(start + static_cast<std::size_t>(std::max(room, 0)));
    while (line.size() > start && line[line.size() - 1] == ' ')
        line.resize(line.size() - 1);
}

// The last column stays empty: a line that fills it leaves some terminals about to wrap.
int Room(int columns) {
    return columns - 1;
}

} // namespace

void StatusLine::Update(const RunStatus& status) {
    if (framesUntilRedraw_-- > 0)
        return;
    framesUntilRedraw_ = FramesPerRedraw - 1;
    fmt::memory_buffer line;
    line.append(ReturnAndBlank);
    WriteLine(line, status, Room(columns_ > 0 ? columns_ : TerminalColumns()));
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

std::string StatusLine::Format(const RunStatus& status, int columns) {
    fmt::memory_buffer line;
    WriteLine(line, status, Room(columns));
    return fmt::to_string(line);
}

int StatusLine::TerminalColumns() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS"); columns != nullptr) {
        int value = 0;
        const std::string_view text(columns);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value > 0)
            return value;
    }
    return DefaultColumns;
}

} // namespace Velmora::App
