// MutedStandardError: keeps what the window's libraries print of their own out of the terminal. SDL,
// its video and sound drivers and the OpenGL driver write straight to the process's standard error
// when they start and stop (a machine without a sound card gets eight lines of it), so while one of
// these lives, standard error goes nowhere. The program's own messages are never written meanwhile.
#pragma once

namespace Velmora::App {

class MutedStandardError {
public:
    // Mutes unless `verbose`, which asks for the libraries' messages. SDL's own log (SDL_Log), which
    // goes to standard error at any time, is then routed nowhere for good.
    explicit MutedStandardError(bool verbose);
    ~MutedStandardError();
    MutedStandardError(const MutedStandardError&) = delete;
    MutedStandardError& operator=(const MutedStandardError&) = delete;

private:
    // The real standard error while muted; -1 when not muted.
    int saved_ = -1;
};

} // namespace Velmora::App
