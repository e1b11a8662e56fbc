// BackgroundFileSync: one worker at a time, flushing for as long as requests keep coming.
#include "engine/analytics/BackgroundFileSync.h"

#include "engine/core/WorkerLaunch.h"

#include <cerrno>
#include <unistd.h>

namespace Engine {

BackgroundFileSync::~BackgroundFileSync() {
    Wait();
}

void BackgroundFileSync::Request(int file) {
    {
        const std::lock_guard lock(mutex_);
        if (flushing_) {
            askedAgain_ = true;
            return;
        }
        flushing_ = true;
    }
    // The worker before has said it is done, so this waits for no flush, only for its thread's end.
    if (worker_.valid())
        worker_.get();
    worker_ = std::async(WorkerLaunch, [this, file] { FlushUntilNoneAsked(file); });
}

void BackgroundFileSync::Wait() {
    if (worker_.valid())
        worker_.get();
}

int BackgroundFileSync::TakeError() {
    const std::lock_guard lock(mutex_);
    const int error = error_;
    error_ = 0;
    return error;
}

void BackgroundFileSync::FlushUntilNoneAsked(int file) {
    for (;;) {
        int result = 0;
        do
            result = ::fdatasync(file);
        while (result != 0 && errno == EINTR);
        const int error = result != 0 ? errno : 0;
        const std::lock_guard lock(mutex_);
        if (error_ == 0)
            error_ = error;
        if (!askedAgain_) {
            flushing_ = false;
            return;
        }
        askedAgain_ = false;
    }
}

} // namespace Engine
