/*
 * Points descriptor 2 at /dev/null for the object's lifetime and puts it back at the end; where a
 * step fails, `saved_` stays -1 and standard error is left alone.
 */
#include "app/window/MutedStandardError.h"

#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Velmora::App {

namespace {

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

} // namespace

MutedStandardError::MutedStandardError(bool verbose) {
    if (verbose)
        return;
    SDL_LogSetOutputFunction(&DropSdlLog, nullptr);
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0)
        return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0)
        dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

MutedStandardError::~MutedStandardError() {
    if (saved_ < 0)
        return;
    // Text still buffered from the muted time has to leave before the descriptor is restored, or
    // it would reach the terminal.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

} // namespace Velmora::App
