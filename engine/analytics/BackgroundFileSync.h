// BackgroundFileSync: brings what was written to a file onto the disk on a worker thread, so that the
// thread that wrote it, the one that runs frames, never waits for the disk. A request made while a
// flush runs is served by one more flush after it, so every write is flushed after it was made.
#pragma once

#include <future>
#include <mutex>

namespace Engine {

class BackgroundFileSync {
public:
    BackgroundFileSync() = default;
    // Waits for the flushes asked for; the file must stay open until then.
    ~BackgroundFileSync();
    BackgroundFileSync(const BackgroundFileSync&) = delete;
    BackgroundFileSync& operator=(const BackgroundFileSync&) = delete;

    // Asks for the data written to `file` so far to reach the disk. Every request names the same
    // file, which stays open until the flushes are waited for.
    void Request(int file);
    // Waits until the flushes asked for so far are done.
    void Wait();
    // The error number of the first flush that failed since the last call, or 0.
    int TakeError();

private:
    void FlushUntilNoneAsked(int file);

    std::mutex mutex_;
    bool flushing_ = false;
    bool askedAgain_ = false;
    int error_ = 0;
    std::future<void> worker_;
};

} // namespace Engine
