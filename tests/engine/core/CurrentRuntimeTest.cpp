// The current runtime is per thread: runtimes made on other threads, while this thread's runtime is
// current, are current only on their own thread, and leave this thread's as it was when they go.
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <thread>

namespace EngineTest {
namespace {

TEST(CurrentRuntime, EachThreadHasItsOwn) {
    Engine::Runtime mine;
    Engine::Runtime* seenOnOtherThread = nullptr;
    Engine::Runtime* madeOnOtherThread = nullptr;
    Engine::Runtime* currentBeforeItsRuntime = &mine;
    std::thread other([&] {
        currentBeforeItsRuntime = Engine::Runtime::CurrentOrNull();
        Engine::Runtime theirs;
        madeOnOtherThread = &theirs;
        seenOnOtherThread = &Engine::Runtime::Current();
    });
    other.join();
    EXPECT_EQ(currentBeforeItsRuntime, nullptr);
    EXPECT_EQ(seenOnOtherThread, madeOnOtherThread);
    EXPECT_EQ(&Engine::Runtime::Current(), &mine);
}

} // namespace
} // namespace EngineTest
