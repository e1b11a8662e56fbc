// The whole game on the shipped content, headless through the same driver as the program: it checks
// clean (and a damaged copy does not), a full-skill autopilot wins every level with a record that
// adds up, and a player who never touches the screen is caught on every level, retries it once and
// then skips it.
#include "app/CheckCommand.h"
#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"

#include <gmock/gmock.h>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace AppTest;

// What the record of every won level holds: racers ranked in the order they crossed, each racer
// ranked or stopped at most once, the runner's rank the level's, and coins that land to the award;
// over the whole game every cause of a boost, and every jump landed.
void ExpectTheRecordOfWonLevels(const RunOutput& run, int levels) {
    std::map<int, std::vector<json>> byLevel;
    for (json& event : run.Events())
        byLevel[event["level"]].push_back(std::move(event));
    std::set<std::string> causes;
    int jumps = 0;
    int landings = 0;
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        std::set<std::string> racers;
        int ranked = 0;
        int landed = 0;
        for (const json& event : byLevel[level]) {
            const std::string name = event["event"];
            if (name == "boost")
                causes.insert(event["cause"].get<std::string>());
            jumps += name == "jump" ? 1 : 0;
            landings += name == "land" ? 1 : 0;
            if (name == "finish" || name == "racer_stopped") {
                EXPECT_TRUE(racers.insert(event["racer"].get<std::string>()).second) << event.dump();
            }
            if (name == "finish") {
                EXPECT_EQ(event["rank"], ++ranked);
                if (event["runner"]) {
                    EXPECT_EQ(event["rank"], byLevel[level].back()["rank"]);
                }
            }
            if (name == "coin")
                landed += event["coins"].get<int>();
            if (name == "coins") {
                EXPECT_EQ(event["coins"], landed);
            }
        }
        EXPECT_GT(landed, 0);
    }
    EXPECT_THAT(causes, ::testing::IsSupersetOf({"gate", "cup", "spanker"}));
    EXPECT_GT(jumps, 0);
    EXPECT_EQ(landings, jumps);
}

TEST(ShippedGame, ContentChecksClean) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Velmora::App::CheckCommand::Run(ShippedContent(), out, err), Velmora::App::Complete)
        << err.str();
}

TEST(ShippedGame, ADamagedCopyFailsTheCheckWithTheLineThatNamesTheFault) {
    TemporaryFolder directory;
    const std::filesystem::path copy = directory.path() / "content";
    std::filesystem::copy(ShippedContent(), copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = copy / "Scenes/Level1.json";
    std::string text;
    {
        std::ifstream in(level);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cup = R"("type": "CoffeeCup")";
    ASSERT_NE(text.find(cup), std::string::npos);
    text.replace(text.find(cup), cup.size(), R"("type": "CoffeCup")");
    std::ofstream(level) << text;

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Velmora::App::CheckCommand::Run(copy, out, err), Velmora::App::ContentError);
    EXPECT_THAT(out.str() + err.str(),
                ::testing::HasSubstr(
                    R"(Scenes/Level1.json: object "Cup1", component "CoffeCup": unknown component type)"));
}

TEST(ShippedGame, FullSkillWinsEveryLevel) {
    TemporaryFolder directory;
    const int levels = ShippedLevelCount();
    const RunOutput run = Play(JsonRun(ShippedContent(), directory.path(), levels));
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    const std::vector<json> ends = run.Events("level_end");
    ASSERT_EQ(static_cast<int>(ends.size()), levels);
    for (int level = 0; level < levels; ++level) {
        EXPECT_EQ(ends[level]["level"], level + 1);
        EXPECT_GE(ends[level]["rank"], 1) << ends[level].dump();
    }
    ExpectTheRecordOfWonLevels(run, levels);
}

TEST(ShippedGame, WithoutInputEveryLevelIsCaughtRetriedAndSkipped) {
    TemporaryFolder directory;
    const int levels = ShippedLevelCount();
    Velmora::App::PlayOptions options = JsonRun(ShippedContent(), directory.path(), 2 * levels);
    options.input = NoInput(directory);
    const RunOutput run = Play(options);
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    const std::vector<json> ends = run.Events("level_end");
    ASSERT_EQ(static_cast<int>(ends.size()), 2 * levels);
    EXPECT_EQ(static_cast<int>(run.Events("catch").size()), 2 * levels);
    for (int play = 0; play < 2 * levels; ++play) {
        EXPECT_EQ(ends[play]["level"], play / 2 + 1);
        EXPECT_EQ(ends[play]["rank"], -1);
        EXPECT_EQ(ends[play]["answer"], play % 2 == 0 ? "retry" : "skip");
    }
}

} // namespace
