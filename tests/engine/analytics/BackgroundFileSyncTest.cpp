// The worker that flushes the analytics file: a burst of requests, most of them made while a flush
// runs, ends without an error or a hang, and so does going away with a request still running; a
// flush that fails is reported once, and a later failure again.
#include "engine/analytics/BackgroundFileSync.h"

#include "support/TemporaryFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace EngineTest {
namespace {

TEST(BackgroundFileSyncTest, ABurstOfRequestsAndGoingAwayWithOneRunningEndWithoutError) {
    TestSupport::TemporaryFolder directory;
    const int file = ::open((directory.path() / "events").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    {
        Engine::BackgroundFileSync flushes;
        for (int write = 0; write < 200; ++write) {
            ASSERT_EQ(::write(file, "line\n", 5), 5);
            flushes.Request(file);
        }
        flushes.Wait();
        EXPECT_EQ(flushes.TakeError(), 0);
        flushes.Request(file);
    }
    EXPECT_EQ(::close(file), 0);
}

// A pipe cannot be flushed to a disk, so every flush of it fails.
TEST(BackgroundFileSyncTest, AFailedFlushIsTakenOnceAndALaterOneAgain) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    Engine::BackgroundFileSync flushes;

    flushes.Request(pipeEnds[1]);
    flushes.Request(pipeEnds[1]);
    flushes.Wait();
    EXPECT_EQ(flushes.TakeError(), EINVAL);
    EXPECT_EQ(flushes.TakeError(), 0);

    flushes.Request(pipeEnds[1]);
    flushes.Wait();
    EXPECT_EQ(flushes.TakeError(), EINVAL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

} // namespace
} // namespace EngineTest
