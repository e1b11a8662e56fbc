// The one-shot activator in a loaded scene: only the runner fires it, once, with its designer's
// value; entries without a switchable component of their own are skipped with an information line.
#include "game/Core/Activator.h"

#include "RelayScene.h"
#include "game/Core/LayerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace GameTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a track with a one-shot trigger at z 10 whose list holds two switchable objects, one
// object with a switch only on its child, and a null. Three walkers start at negative z, clear of
// the volume. The tests move them in by name and drain the journal with Take, so each expectation
// covers just the moves since the previous one.
std::string ActivatorTrack(bool active) {
    return R"({"name": "Gate", "position": [0, 0, 10], "components": [
                  {"type": "Activator", "fields": {"active": )" +
           std::string(active ? "true" : "false") + R"(,
                      "objects": [{"object": "AI1"}, {"object": "Plain"}, null, {"object": "AI2"}]}},
                  {"type": "BoxCollider", "fields": {"isTrigger": true}}]},
              {"name": "AI1", "position": [5, 0, 50], "components": [{"type": "SwitchRecorder", "fields": {"label": "AI1"}}]},
              {"name": "Plain", "position": [5, 0, 60], "children": [
                  {"name": "Inner", "components": [{"type": "SwitchRecorder", "fields": {"label": "Inner"}}]}]},
              {"name": "AI2", "position": [5, 0, 70], "components": [{"type": "SwitchRecorder", "fields": {"label": "AI2"}}]},
             )" +
           Walker("Runner", LayerManager::PlayerLayer, -10) + "," +
           Walker("Chaser", LayerManager::FollowerAILayer, -20) + "," +
           Walker("Opponent", LayerManager::AI, -30);
}

TEST(ActivatorTest, OnlyTheRunnerFiresItAndOnlyOnce) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        RelayScene scene(ActivatorTrack(active));
        const std::string value = active ? "true" : "false";

        // Both stay inside the volume when the runner arrives; had either used up the single shot,
        // her lines below would be missing.
        scene.MoveTo("Chaser", 10);
        scene.MoveTo("Opponent", 10);
        EXPECT_THAT(scene.Take(), IsEmpty());

        scene.MoveTo("Runner", 10);
        // The lines follow the order of the list, and Inner adds none although its parent is
        // listed.
        EXPECT_THAT(scene.Take(), ElementsAre("AI1:" + value + ":Runner", "AI2:" + value + ":Runner"));

        scene.MoveTo("Runner", -10);
        scene.MoveTo("Runner", 10);
        EXPECT_THAT(scene.Take(), IsEmpty());
    }
}

TEST(ActivatorTest, EntriesWithoutASwitchOfTheirOwnAreSkippedWithAnInformationLine) {
    RelayScene scene(ActivatorTrack(true));
    // The two lines are for Plain and the null entry. Nobody has moved, so they come from loading
    // and the first frames.
    EXPECT_EQ(scene.logged->Count(Engine::LogLevel::Info, "Object is not activatable"), 2);
}

} // namespace
} // namespace GameTest
