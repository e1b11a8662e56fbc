// The multicast list rules: append, remove the last equal entry, raise a snapshot in order, and a
// raise with nobody subscribed does nothing.
#include "engine/core/Event.h"

#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Subscribes functions and members to an event, raises it, and compares the order of the calls
// with a log. The free functions have no object to write to, so they reach the log through this
// global pointer, which the fixture sets when it is built and clears when it is destroyed; they
// may run only in between. The last test needs no log, as its listeners are components that store
// what they hear, which ties the event to the lifetime of engine objects.
std::vector<std::string>* calls = nullptr;

void First() {
    calls->push_back("first");
}
void Second() {
    calls->push_back("second");
}

class EventTest : public ::testing::Test {
protected:
    EventTest() { calls = &log; }
    ~EventTest() override { calls = nullptr; }

    std::vector<std::string> log;
    Engine::Event<> event;
};

TEST_F(EventTest, RaiseWithoutSubscribersDoesNothing) {
    event.Raise();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, SubscribersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    event += Engine::Delegate<>::Function(&First);
    event += Engine::Delegate<>::Function(&Second);
    event += Engine::Delegate<>::Function(&First);
    event.Raise();
    EXPECT_THAT(log, ElementsAre("first", "second", "first"));
}

TEST_F(EventTest, UnsubscribeRemovesOnlyTheLastEqualEntryAndIgnoresAbsentOnes) {
    event += Engine::Delegate<>::Function(&First);
    event += Engine::Delegate<>::Function(&Second);
    event += Engine::Delegate<>::Function(&First);
    // The list is first, second, first. Dropping the last match leaves first, second, while
    // dropping the earliest would leave second, first.
    event -= Engine::Delegate<>::Function(&First);
    // This lambda was never subscribed, so the removal finds no equal entry and changes nothing.
    event -= Engine::Delegate<>::Callable([] {});
    event.Raise();
    EXPECT_THAT(log, ElementsAre("first", "second"));
}

// Changes the event while it is being raised: it takes itself off the list and appends Second.
class SelfRemover {
public:
    explicit SelfRemover(Engine::Event<>& event) : event_(event) {}
    void Run() {
        calls->push_back("remover");
        // This is a newly built delegate, not the one subscribed. The removal works because
        // delegates compare by member and object.
        event_ -= Engine::Delegate<>::Bind<&SelfRemover::Run>(this);
        event_ += Engine::Delegate<>::Function(&Second);
    }

private:
    Engine::Event<>& event_;
};

TEST_F(EventTest, ChangesDuringARaiseOnlyAffectLaterRaises) {
    SelfRemover remover(event);
    event += Engine::Delegate<>::Bind<&SelfRemover::Run>(&remover);
    event += Engine::Delegate<>::Function(&First);

    // This raise works on the list as it was, remover and first, so Second has to wait for the
    // next raise.
    event.Raise();
    EXPECT_THAT(log, ElementsAre("remover", "first"));
    log.clear();
    event.Raise();
    EXPECT_THAT(log, ElementsAre("first", "second"));
}

TEST_F(EventTest, DelegatesOfTheSameMemberOnTheSameObjectAreEqual) {
    SelfRemover a(event);
    SelfRemover b(event);
    EXPECT_EQ(Engine::Delegate<>::Bind<&SelfRemover::Run>(&a),
              Engine::Delegate<>::Bind<&SelfRemover::Run>(&a));
    EXPECT_FALSE(Engine::Delegate<>::Bind<&SelfRemover::Run>(&a) ==
                 Engine::Delegate<>::Bind<&SelfRemover::Run>(&b));
    EXPECT_FALSE(Engine::Delegate<>::Function(&First) == Engine::Delegate<>::Function(&Second));
}

class Listener : public Engine::Component {
public:
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

TEST_F(EventTest, ArgumentsReachListenersAndADestroyedListenerIsSkipped) {
    Engine::Runtime runtime;
    Engine::Event<int> numbers;
    Listener& kept = runtime.CreateObject("Kept").AddComponent<Listener>();
    Engine::GameObject& doomed = runtime.CreateObject("Doomed");
    // The doomed listener subscribes first, so the raise has to get past its entry to reach the
    // kept one.
    numbers += Engine::Delegate<int>::Bind<&Listener::Hear>(&doomed.AddComponent<Listener>());
    numbers += Engine::Delegate<int>::Bind<&Listener::Hear>(&kept);

    runtime.Destroy(doomed);
    // The frame frees the destroyed listener, so the raise must recognise its entry as dead
    // without calling into it.
    runtime.Frame(0.02f);
    numbers.Raise(7);
    EXPECT_THAT(kept.heard, ElementsAre(7));
}

} // namespace
} // namespace EngineTest
