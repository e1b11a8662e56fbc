// The inline callback owns its callable whether it fits inside or lives on the heap: each is called
// where it lands, survives moves, and is destroyed exactly once; empty stays empty.
#include "engine/core/InlineCallback.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace EngineTest {
namespace {

using Engine::InlineCallback;

// Counts its calls through a shared counter, so the test sees how many copies of it are alive.
template <std::size_t Padding>
struct Counting {
    std::shared_ptr<int> calls;
    std::array<char, Padding> padding{};
    void operator()() const { ++*calls; }
};

template <typename Callable>
void ExpectOwnedOnceThroughMoves() {
    auto calls = std::make_shared<int>(0);
    {
        InlineCallback first(Callable{calls});
        InlineCallback second(std::move(first));
        InlineCallback third;
        third = std::move(second);
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        ASSERT_TRUE(third);
        third();
        third();
        EXPECT_EQ(calls.use_count(), 2);
    }
    EXPECT_EQ(*calls, 2);
    EXPECT_EQ(calls.use_count(), 1);
}

TEST(InlineCallbackTest, SmallAndLargeCallablesAreCalledAndFreedOnceAfterMoves) {
    static_assert(sizeof(Counting<8>) <= InlineCallback::Capacity);
    static_assert(sizeof(Counting<64>) > InlineCallback::Capacity);
    ExpectOwnedOnceThroughMoves<Counting<8>>();
    ExpectOwnedOnceThroughMoves<Counting<64>>();
}

TEST(InlineCallbackTest, AssigningOverACallableOrNullFreesTheOldOne) {
    auto calls = std::make_shared<int>(0);
    InlineCallback callback(Counting<64>{calls});
    callback = InlineCallback(Counting<8>{calls});
    EXPECT_EQ(calls.use_count(), 2);
    callback = nullptr;
    EXPECT_FALSE(callback);
    EXPECT_EQ(calls.use_count(), 1);
}

TEST(InlineCallbackTest, AnEmptyFunctionMakesAnEmptyCallback) {
    EXPECT_FALSE(InlineCallback(std::function<void()>{}));
    EXPECT_FALSE(InlineCallback(static_cast<void (*)()>(nullptr)));
    EXPECT_TRUE(InlineCallback(std::function<void()>([] {})));
}

TEST(InlineCallbackTest, AMutableLambdaKeepsItsStateFromCallToCall) {
    int seen = 0;
    InlineCallback callback([&seen, count = 0]() mutable { seen = ++count; });
    callback();
    callback();
    EXPECT_EQ(seen, 2);
}

} // namespace
} // namespace EngineTest
