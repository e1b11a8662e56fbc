// The event record of `velmora play --json` on the two short fixture levels: a won level and a
// caught one, each as the whole sequence of what happened, with the fields a reader of the record
// tells them apart by, and the times and places that come with them.
#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"

#include <gmock/gmock.h>

namespace {

using namespace AppTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// An event as its name and the fields that matter to the sequence.
std::string Brief(const json& event) {
    const std::string name = event["event"];
    const auto text = [&event](const char* field) { return event[field].dump(); };
    if (name == "boost" || name == "deboost")
        return name + " " + text("cause") + " by " + text("by") + " to " + text("speed") + " " +
               text("stage") + (event.value("counted", true) ? "" : " not counted");
    if (name == "hit")
        return "hit " + text("kind") + " by " + text("by") + (event["unbalanced"] ? " unbalanced" : "");
    if (name == "chaser")
        return "chaser " + text("from") + " -> " + text("state");
    if (name == "finish")
        return "finish " + text("racer") + " rank " + text("rank") + (event["runner"] ? " runner" : "");
    if (name == "show_start")
        return "show_start " + text("racer") + " rank " + text("rank") + " podium " + text("podium");
    if (name == "level_result")
        return "level_result " + text("rank");
    if (name == "screen_open")
        return "screen_open " + text("screen");
    if (name == "claim")
        return "claim x" + text("factor") + " " + text("coins");
    if (name == "coin")
        return "coin " + text("coins") + " counter " + text("counter") + " balance " + text("balance");
    if (name == "coins")
        return "coins " + text("coins") + " balance " + text("balance");
    if (name == "level_end")
        return "level_end rank " + text("rank") + " " + text("answer");
    return name;
}

// The events of the `play`th level played (0-based), from its start to its end.
std::vector<json> LevelPlayed(const RunOutput& run, int play) {
    std::vector<json> level;
    int started = -1;
    for (json& event : run.Events()) {
        started += event["event"] == "level_start" ? 1 : 0;
        if (started == play)
            level.push_back(std::move(event));
    }
    return level;
}

std::vector<std::string> Briefs(const std::vector<json>& events) {
    std::vector<std::string> briefs;
    for (const json& event : events)
        briefs.push_back(Brief(event));
    return briefs;
}

// Facts carry the time they happened; the summaries at the level's close carry the time of what
// they sum up, so only the facts are in time order.
void ExpectFactsInTimeOrder(const std::vector<json>& level) {
    double last = 0.0;
    for (const json& event : level) {
        if (event["event"] == "level_start" || event["event"] == "coins" || event["event"] == "level_end")
            continue;
        EXPECT_GE(event["time"].get<double>(), last) << event.dump();
        last = event["time"];
    }
}

TEST(EventRecord, AWonLevelRecordsTheBoostTheFinishTheShowTheScreenTheClaimAndEachCoin) {
    TemporaryFolder directory;
    const RunOutput run = Play(JsonRun(FixtureContent(), directory.path(), 1));
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    const std::vector<json> level = LevelPlayed(run, 0);
    EXPECT_THAT(Briefs(level),
                ElementsAre("level_start", R"(chaser "PreLevel" -> "FarFromPlayer")",
                            R"(boost "gate" by "Gate" to 40.0 "High")", "doors_closed",
                            R"(finish "Runner" rank 1 runner)", R"(chaser "FarFromPlayer" -> "PostLevel")",
                            R"(show_start "Runner" rank 1 podium 3)", "level_result 1",
                            R"(screen_open "win")", "claim x1 500", "coin 100 counter 100 balance 100",
                            "coin 100 counter 200 balance 200", "coin 100 counter 300 balance 300",
                            "coin 100 counter 400 balance 400", "coin 100 counter 500 balance 500",
                            "coins 500 balance 500", R"(level_end rank 1 "claim")"));
    ExpectFactsInTimeOrder(level);
    // Where: the gate stands at z 110 and the finish line at z 240; the chaser is handed the end of
    // the intro 3 s in.
    EXPECT_NEAR(level[2]["z"].get<double>(), 110.0, 1.5);
    EXPECT_GE(level[4]["z"].get<double>(), 240.0);
    EXPECT_DOUBLE_EQ(level[1]["time"].get<double>(), 3.0);
}

TEST(EventRecord, ACaughtLevelRecordsEveryHitTheChasersTurnsTheCatchAndTheAnswerButNoFinish) {
    TemporaryFolder directory;
    Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "data", 2);
    options.input = NoInput(directory);
    const RunOutput run = Play(options);
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    // The second mud finds her still climbing back from the first: the chaser starts its catch inside
    // the hit, before her own de-boost, and its lunge reaches her 2.6 s later.
    const std::vector<std::string> caught = {
        R"(chaser "PreLevel" -> "FarFromPlayer")",
        R"(hit "leg" by "Mud1" unbalanced)",
        R"(deboost "hit" by "Mud1" to 20.0 "Low")",
        R"(hit "leg" by "Mud4" unbalanced)",
        R"(chaser "FarFromPlayer" -> "GoingToCatchPlayer")",
        "catch",
        "level_result -1",
        R"(deboost "hit" by "Mud4" to 20.0 "Low")",
        R"(chaser "GoingToCatchPlayer" -> "CatchPlayer")",
        "catch_end",
        R"(screen_open "lose")",
    };
    for (const auto& [play, answer] : {std::pair{0, "retry"}, std::pair{1, "skip"}}) {
        SCOPED_TRACE(answer);
        const std::vector<json> level = LevelPlayed(run, play);
        std::vector<std::string> expected = {"level_start"};
        expected.insert(expected.end(), caught.begin(), caught.end());
        expected.push_back(answer);
        expected.push_back(std::string("level_end rank -1 \"") + answer + "\"");
        EXPECT_THAT(Briefs(level), ElementsAreArray(expected));
        ExpectFactsInTimeOrder(level);
        const json& catchStart = level[6];
        const json& catchEnd = level[10];
        EXPECT_NEAR(catchEnd["time"].get<double>() - catchStart["time"].get<double>(), 2.6, 0.02);
        // She is dragged 12 units forward from where the catch found her.
        EXPECT_NEAR(catchEnd["z"].get<double>() - catchStart["z"].get<double>(), 12.0, 0.01);
    }
}

} // namespace
