// The level hub: each raise operation reaches its own event only, the list rules hold through the
// hub, and a new level's hub reaches the new scene's objects only.
#include "game/Core/GameEvents.h"

#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Quenwick::Velmora::Managers {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Pairs an event of the hub with the operation that raises it, through member pointers, so one
// loop can subscribe to all the table's events and raise them one at a time. The later tests check
// subscription rules on single events: duplicates, removal during a raise, and listeners of a
// replaced scene. Each test builds its own hubs and collects what was heard in a local journal,
// whose exact content is the expectation.
struct HubEvent {
    const char* name;
    Engine::Event<> GameEvents::*event;
    void (GameEvents::*raise)();
};

// A parameterless event added to the hub needs a row here to be covered; both the listening and
// the raising loop run over this table.
const HubEvent hubEvents[] = {
    {"PreLevelFinished", &GameEvents::OnPreLevelFinished, &GameEvents::PreLevelFinished},
    {"PlayerUnbalanced", &GameEvents::OnPlayerUnbalanced, &GameEvents::PlayerUnbalanced},
    {"PlayerLose", &GameEvents::OnPlayerLose, &GameEvents::PlayerLose},
    {"PlayerBoosted", &GameEvents::OnPlayerBoosted, &GameEvents::PlayerBoosted},
    {"PostLevelStart", &GameEvents::OnPostLevelStart, &GameEvents::PostLevelStarted},
};

TEST(GameEventsTest, EachRaiseReachesItsOwnEventOnly) {
    for (const HubEvent& raised : hubEvents) {
        GameEvents hub;
        Journal heard;
        for (const HubEvent& listened : hubEvents)
            hub.*listened.event +=
                Engine::Delegate<>::Callable([&heard, &listened] { heard.push_back(listened.name); });
        // Takes an argument and so does not fit the table. Raised as well, it must not reach any
        // of the table's events.
        hub.LevelInitialized(-1);
        (hub.*raised.raise)();
        EXPECT_THAT(heard, ElementsAre(raised.name));
    }
}

// A plain function cannot capture, so Note reaches the test's journal through this pointer. It
// must be set before a raise, and is cleared before the local journal goes away.
Journal* journal = nullptr;
void Note() {
    journal->push_back("note");
}

TEST(GameEventsTest, ACallbackSubscribedTwiceAndUnsubscribedOnceRunsOnce) {
    Journal heard;
    journal = &heard;
    GameEvents hub;
    hub.OnPlayerBoosted += Engine::Delegate<>::Function(&Note);
    hub.OnPlayerBoosted += Engine::Delegate<>::Function(&Note);
    // A freshly made delegate for the same function matches the earlier ones. Two subscriptions
    // less one leave one, so two raises give two notes; without the removal there would be four.
    hub.OnPlayerBoosted -= Engine::Delegate<>::Function(&Note);
    hub.PlayerBoosted();
    hub.PlayerBoosted();
    EXPECT_THAT(heard, ElementsAre("note", "note"));
    journal = nullptr;
}

TEST(GameEventsTest, ACallbackThatUnsubscribesItselfLetsTheRestOfTheRaiseRun) {
    GameEvents hub;
    Journal heard;
    // Declared before it is assigned, because the callback captures it by reference to remove
    // itself. It must outlive the raises.
    Engine::Delegate<> self;
    self = Engine::Delegate<>::Callable([&] {
        heard.push_back("self");
        hub.OnPlayerUnbalanced -= self;
    });
    hub.OnPlayerUnbalanced += self;
    hub.OnPlayerUnbalanced += Engine::Delegate<>::Callable([&] { heard.push_back("after"); });
    hub.PlayerUnbalanced();
    hub.PlayerUnbalanced();
    EXPECT_THAT(heard, ElementsAre("self", "after", "after"));
}

// Stands in for a level component that subscribes to its level's hub before its first frame.
class HubListener : public Engine::Component {
public:
    HubListener(GameEvents& hub, std::string label, Journal& heard)
        : hub_(hub), label_(std::move(label)), heard_(heard) {}
    // Runs in the first frame after the component is added, so a test must run a frame before
    // raising. It never unsubscribes, so the old hub's silence below does not come from a removal
    // here.
    void OnStart() override { hub_.OnPlayerLose += Engine::Delegate<>::Bind<&HubListener::Hear>(this); }

private:
    void Hear() { heard_.push_back(label_); }

    GameEvents& hub_;
    std::string label_;
    Journal& heard_;
};

TEST(GameEventsTest, ANewLevelsHubReachesOnlyTheNewScenesObjects) {
    Engine::Runtime runtime;
    Journal heard;
    auto firstHub = std::make_unique<GameEvents>();
    runtime.CreateObject("First").AddComponent<HubListener>(*firstHub, "first", heard);
    runtime.Frame(1.0f / 60);

    // Activated before the second listener is created, so that the new object lands in the new
    // scene.
    runtime.ActivateScene(runtime.NewScene("Second"));
    auto secondHub = std::make_unique<GameEvents>();
    runtime.CreateObject("Second").AddComponent<HubListener>(*secondHub, "second", heard);
    runtime.Frame(1.0f / 60);

    secondHub->PlayerLose();
    // The first hub is still alive and still raised, yet must not reach the replaced scene's
    // listener.
    firstHub->PlayerLose();
    EXPECT_THAT(heard, ElementsAre("second"));
}

} // namespace
} // namespace Quenwick::Velmora::Managers
