// Missing references of the scenery: each is a content error that the type's description names, and a
// reference that is empty all the same costs only what it refers to, never the hit.
#include "game/Obstacles/Splash.h"
#include "tests/game/Scenery/SceneryFixture.h"

#include <functional>
#include <gmock/gmock.h>

namespace SceneryTest {
namespace {

using Quenwick::Velmora::Obstacles::Splash;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds a T to an object on which nothing is wired, so its references are still empty, and returns
// the faults of its type's check as one text. Being a plain function for each type, it fits the
// check slot of the case table.
template <typename T>
std::string CheckOfBare(LevelTest::Content& content) {
    Engine::GameObject& bare = content.runtime.CreateObject("Bare");
    const std::string problem = Engine::FaultsText(
        content.runtime.types().Of<T>().Check(bare.AddComponent<T>(), content.runtime.types()));
    content.runtime.Destroy(bare);
    return problem;
}

TEST(SceneryDesignerValuesTest, EachCheckNamesTheFirstMissingReference) {
    struct Case {
        const char* type;
        std::function<std::string(LevelTest::Content&)> check;
        const char* field;
    };
    const Case cases[] = {
        {"WaterSplasher", CheckOfBare<WaterSplasher>, "animator"},
        {"Splash", CheckOfBare<Splash>, "waterSplasher"},
        {"RopeHolder", CheckOfBare<RopeHolder>, "stringAnimator"},
        {"Rope", CheckOfBare<Rope>, "ropeHolder"},
        {"HumanObstacle", CheckOfBare<HumanObstacle>, "ragDollPrefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LevelTest::Content content;
        // A bare component may have further faults, so the field has to be in the text without
        // being all of it.
        EXPECT_THAT(c.check(content), HasSubstr(c.field));
    }
}

TEST(SceneryDesignerValuesTest, TheFixturesSceneryPassesItsChecks) {
    SplasherLevel splasher;
    RopeLevel rope;
    HumanLevel human;
    // typeid of a reference to the base class gives the component's real type, so one lambda finds
    // the right check for each piece.
    const auto problem = [](LevelTest::Content& level, Engine::Component& component) {
        return level.runtime.types().OfType(typeid(component)).Check(component, level.runtime.types());
    };
    EXPECT_THAT(problem(splasher, splasher.Get<WaterSplasher>("Splasher")), IsEmpty());
    EXPECT_THAT(problem(splasher, splasher.Get<Splash>("Splasher/Body")), IsEmpty());
    EXPECT_THAT(problem(rope, *rope.holder), IsEmpty());
    EXPECT_THAT(problem(rope, *rope.rope), IsEmpty());
    EXPECT_THAT(problem(human, *human.human), IsEmpty());
}

TEST(SceneryDesignerValuesTest, AHumanObstacleWithoutItsRagDollStillFallsAndTripsTheRunner) {
    HumanLevel level;
    auto log = std::make_shared<Engine::CaptureSink>();
    level.runtime.log().AddSink(log);
    // The template goes after the level is built, so the obstacle was loaded with a valid
    // reference that is empty by the time of the hit.
    level.ragDoll->Destroy();
    level.Touch({"Runner"});

    EXPECT_FALSE(level.Exists("Human"));
    EXPECT_FALSE(level.Exists("HumanRagDoll"));
    EXPECT_EQ(level.unbalances, 1);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "Human has no ragdoll template"));
}

TEST(SceneryDesignerValuesTest, ASplashWithoutItsEffectStillHitsTheRunner) {
    SplasherLevel level;
    level.runtime.Destroy(level.Object("Splasher/Body/Water"));
    level.EnterVolume("Runner");
    // At her normal speed the clip plays 3.75 times as fast: the effect's event comes at 0.2 /
    // 3.75 = 0.05 s and the hit at 0.6 / 3.75 = 0.16 s. Half a second covers both.
    level.Run(0.5f);
    EXPECT_EQ(level.RunnerTrigger("HitHead"), 1);
}

} // namespace
} // namespace SceneryTest
