// The level plan read from every shipped level's loaded scene holds exactly the elements that the
// scene file gives a game component of a known kind (gates by their mode), named by their path and
// standing where the file puts them, and the runner's side limits, start and finish; a race level's
// opponents have their splines. The file is read here on its own, so the test follows whatever the
// levels hold.
#include "app/LevelPlan.h"

#include "app/LevelRun.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"
#include "tests/app/AppTestSupport.h"

#include <map>

namespace {

using namespace AppTest;
using Kind = Velmora::App::LevelPlan::Kind;

// Component type, spelled as in the scene files, to the kind the plan should give it. Gate is
// absent because its kind depends on a field, and Rope and RopeHolder share one kind. A type that
// is not listed is ignored by the file reader, so an element the plan makes from it would fail the
// test as unexpected.
const std::map<std::string, Kind> KindsByType = {
    {"CoffeeCup", Kind::Cup},
    {"JumpTrigger", Kind::Jump},
    {"Mud", Kind::Mud},
    {"Obstacle", Kind::Obstacle},
    {"Spanker", Kind::Spanker},
    {"HuggerFatMan", Kind::FatMan},
    {"WaterSplasher", Kind::Splasher},
    {"Rope", Kind::Rope},
    {"RopeHolder", Kind::Rope},
    {"HumanObstacle", Kind::Human},
    {"StickMan", Kind::Figure},
    {"Rotator", Kind::Rotator},
    {"AIController", Kind::Opponent},
    {"SimpleAI", Kind::Crowd},
    {"Activator", Kind::Activator},
    {"FinishLine", Kind::FinishGate},
    {"FinishLineTrriger", Kind::FinishTrigger},
    {"PlayerController", Kind::Runner},
    {"FollowerAI", Kind::Chaser},
};

struct Expected {
    Kind kind;
    // World x and z, for root objects; nothing is checked for a child's.
    std::optional<Engine::Vector2> place;
};

// Walks the object tree depth first and adds one entry for each object that has a component of a
// known kind. An empty parent marks a root object.
void ReadFileObject(const json& object, const std::string& parent,
                    std::map<std::string, Expected>& expected) {
    // A child "Label" of a root "Menu" gets the path "Menu/Label", the form in which the plan
    // names its elements.
    const std::string path =
        parent.empty() ? object["name"].get<std::string>() : parent + "/" + object["name"].get<std::string>();
    for (const json& component : object.value("components", json::array())) {
        const std::string type = component["type"];
        std::optional<Kind> kind;
        // Any mode other than "Positive" counts as a negative gate.
        if (type == "Gate")
            kind = component["fields"]["mode"] == "Positive" ? Kind::PositiveGate : Kind::NegativeGate;
        else if (KindsByType.contains(type))
            kind = KindsByType.at(type);
        // An unknown component only passes the turn to the object's next one.
        if (!kind)
            continue;
        std::optional<Engine::Vector2> place;
        // Only a root's position in the file can be compared with a world place as it stands. A
        // missing position counts as the origin, and the height at index 1 is left out.
        if (parent.empty()) {
            const json position = object.value("position", json::array({0, 0, 0}));
            place = Engine::Vector2(position[0].get<float>(), position[2].get<float>());
        }
        // The first component of a known kind decides, and the break keeps an object to one entry.
        // emplace does not replace an entry already held under the same path.
        expected.emplace(path, Expected{*kind, place});
        break;
    }
    // Children are visited whether or not the object itself had a known kind.
    for (const json& child : object.value("children", json::array()))
        ReadFileObject(child, path, expected);
}

std::map<std::string, Expected> ElementsOfTheFile(const std::string& scene) {
    std::ifstream file(ShippedContent() / "Scenes" / (scene + ".json"));
    const json document = json::parse(file);
    std::map<std::string, Expected> expected;
    for (const json& object : document["objects"])
        ReadFileObject(object, "", expected);
    return expected;
}

TEST(LevelPlan, HoldsEveryElementOfEachShippedLevelByKindAndPlace) {
    std::string problem;
    // An empty list would let the loop below pass without checking a thing, so it is a failure,
    // with the problem as its message.
    const std::vector<std::string> levels = Velmora::App::LevelRun::ListedLevels(ShippedContent(), problem);
    ASSERT_FALSE(levels.empty()) << problem;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        SCOPED_TRACE(levels[index]);
        Velmora::App::LevelRun run({ShippedContent(), static_cast<int>(index), 1.0f, 1, false});
        // The plan is read from the started game's active scene, so a level that fails to start
        // ends the test here.
        ASSERT_TRUE(run.Start()) << run.result().problem;
        const Velmora::App::LevelPlan plan =
            Velmora::App::LevelPlan::Read(run.game().runtime().activeScene());
        EXPECT_EQ(plan.scene, levels[index]);

        std::map<std::string, Expected> expected = ElementsOfTheFile(levels[index]);
        for (const Velmora::App::LevelPlan::Element& element : plan.elements) {
            // Track pieces have no entry in the table of component types, so they are not looked
            // up among the expected elements.
            if (element.kind == Kind::Track) {
                EXPECT_FALSE(element.areas.empty());
                continue;
            }
            SCOPED_TRACE(element.name);
            const auto found = expected.find(element.name);
            // Fatal, because the entry is dereferenced next. It also fails when the plan holds one
            // name more often than the file gives it, as a matched entry is erased.
            ASSERT_NE(found, expected.end()) << Velmora::App::LevelPlan::KindName(element.kind);
            EXPECT_EQ(element.kind, found->second.kind);
            if (found->second.place) {
                EXPECT_NEAR(element.place.x, found->second.place->x, 1e-3f);
                // The plan is flat: the y of a place is the world z, along the track.
                EXPECT_NEAR(element.place.y, found->second.place->y, 1e-3f);
            }
            EXPECT_FALSE(element.areas.empty());
            // What is left after the loop is in the file but not in the plan, so the match is
            // checked both ways.
            expected.erase(found);
        }
        for (const auto& [name, missing] : expected)
            ADD_FAILURE() << name << " (" << Velmora::App::LevelPlan::KindName(missing.kind)
                          << ") is not in the plan";

        // Both counts are asserted before front() is called on the lists below.
        ASSERT_EQ(plan.Of(Kind::Runner).size(), 1u);
        ASSERT_EQ(plan.Of(Kind::FinishTrigger).size(), 1u);
        EXPECT_EQ(plan.start, plan.Of(Kind::Runner).front()->place.y);
        EXPECT_EQ(plan.finish, plan.Of(Kind::FinishTrigger).front()->place.y);
        EXPECT_LT(plan.leftLimit, plan.rightLimit);
        // At least one spline for each opponent; a level without opponents passes with none.
        EXPECT_GE(plan.splines.size(), plan.Of(Kind::Opponent).size());
    }
}

} // namespace
