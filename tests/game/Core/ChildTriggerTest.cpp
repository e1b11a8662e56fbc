// The child-volume relay in a loaded scene: every collider's enter and leave reaches the nearest
// handler with the volume's tag, and a relay without a handler warns once and drops its events.
#include "game/Core/ChildTrigger.h"

#include "RelayScene.h"
#include "game/Core/LayerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace GameTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Produces the JSON of one trigger volume, from which the track below is assembled. Any extra
// components are spliced in front of the collider, so that text must be empty or end with a comma.
// A walker is then stepped from volume to volume, and the handlers' journal shows who heard each
// enter and leave. Positions of nested volumes are relative to their parent, while a root volume's
// is absolute.
std::string Volume(const std::string& name, float localZ, const std::string& extraComponents) {
    return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(localZ) +
           R"(], "components": [)" + extraComponents +
           R"({"type": "BoxCollider", "fields": {"isTrigger": true}}]})";
}

// Along z the volumes stand at 10 (RightVolume), 20 (BareVolume, 10 + 10), 30 (LeftVolume) and 40
// (Orphan).
const std::string childTriggerTrack =
    R"({"name": "Spanker", "position": [0, 0, 10],
        "components": [{"type": "RecordingHandler", "fields": {"label": "spanker"}}],
        "children": [)" +
    Volume("RightVolume", 0, R"({"type": "ChildTrigger", "fields": {"customParameter": "Right"}},)") + "," +
    Volume("BareVolume", 10, R"({"type": "ChildTrigger"},)") + R"(]},
       {"name": "Hugger", "position": [0, 0, 30],
        "components": [{"type": "RecordingHandler", "fields": {"label": "hugger"}}],
        "children": [)" +
    Volume("LeftVolume", 0,
           R"({"type": "ChildTrigger", "fields": {"customParameter": "Left"}},
              {"type": "RecordingHandler", "fields": {"label": "own"}},)") +
    "]}," + Volume("Orphan", 40, R"({"type": "ChildTrigger"},)") + "," +
    Walker("Chaser", LayerManager::FollowerAILayer, -10);

TEST(ChildTriggerTest, EveryColliderReachesTheNearestHandlerWithTheVolumesTag) {
    RelayScene scene(childTriggerTrack);

    scene.MoveTo("Chaser", 10);
    EXPECT_THAT(scene.Take(), ElementsAre("spanker:enter:RightVolume:Chaser:Right"));
    scene.MoveTo("Chaser", 20);
    // A single step crosses from one volume to the next, and the leave is journalled before the
    // enter. BareVolume has no parameter, so its line ends in an empty tag.
    EXPECT_THAT(scene.Take(),
                ElementsAre("spanker:exit:RightVolume:Chaser:Right", "spanker:enter:BareVolume:Chaser:"));
    scene.MoveTo("Chaser", 30);
    // LeftVolume's own handler wins over the one on its parent, so no line starts with hugger.
    EXPECT_THAT(scene.Take(),
                ElementsAre("spanker:exit:BareVolume:Chaser:", "own:enter:LeftVolume:Chaser:Left"));
}

TEST(ChildTriggerTest, ARelayWithoutAHandlerWarnsOnceNamingItsObjectAndDropsItsEvents) {
    RelayScene scene(childTriggerTrack);

    // Enter, leave and enter again: three events for the relay, yet a single log entry is
    // expected.
    scene.MoveTo("Chaser", 40);
    scene.MoveTo("Chaser", 50);
    scene.MoveTo("Chaser", 40);

    EXPECT_THAT(scene.Take(), IsEmpty());
    ASSERT_EQ(scene.logged->Entries().size(), 1u);
    EXPECT_EQ(scene.logged->Entries()[0].level, Engine::LogLevel::Warning);
    EXPECT_THAT(scene.logged->Entries()[0].text, ::testing::StartsWith("ChildTrigger on Orphan "));
}

} // namespace
} // namespace GameTest
