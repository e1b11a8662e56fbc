// `velmora play` in-process on two short fixture levels: the statuses a run ends with, how the end
// screens are answered, what is stored and reported across runs, and that a run repeats exactly.
#include "app/CheckCommand.h"
#include "app/ExitStatus.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/app/AppTestSupport.h"

#include <gmock/gmock.h>
#include <limits>
#include <map>
#include <optional>

namespace {

using namespace AppTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// (level, scene, attempt) of each level start, and (rank, answer) of each level end.
std::vector<std::string> Starts(const RunOutput& run) {
    // A second try at the first level reads "1 Short1 2".
    std::vector<std::string> starts;
    for (const json& event : run.Events("level_start"))
        starts.push_back(std::to_string(event["level"].get<int>()) + " " + event["scene"].get<std::string>() +
                         " " + std::to_string(event["attempt"].get<int>()));
    return starts;
}

// A level won and claimed reads "1 claim"; a caught one has rank -1, as in "-1 retry".
std::vector<std::string> Ends(const RunOutput& run) {
    std::vector<std::string> ends;
    for (const json& event : run.Events("level_end"))
        ends.push_back(std::to_string(event["rank"].get<int>()) + " " + event["answer"].get<std::string>());
    return ends;
}

TEST(PlayCommand, BadInputScriptEndsWithStatus4NamingTheLine) {
    TemporaryFolder directory;
    const std::filesystem::path script = directory.path() / "steer.txt";
    std::ofstream(script) << "# steer right\n3 down 540 600\n3.5 drag 800 600\n";
    Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "data", 1);
    options.input = script;
    RunOutput run = Play(options);
    EXPECT_EQ(run.status, Velmora::App::BadInputScript);
    EXPECT_THAT(run.err, HasSubstr("steer.txt: line 3: unknown action \"drag\" (expected down, move or up)"));
    // The script is refused before any event of a level is printed.
    EXPECT_EQ(run.out, "");

    // What the script holds is shown, but never as bytes a terminal would act on.
    std::ofstream(script) << "1 up\n2 jump\xff\x1b[2J\n";
    // The options still name the same file, which was just written afresh. The bytes 0xff and 0x1b
    // must come out as the visible text \xff and \x1b, while the printable "[2J" stays as it is.
    run = Play(options);
    EXPECT_EQ(run.status, Velmora::App::BadInputScript);
    EXPECT_THAT(run.err, HasSubstr("steer.txt: line 2: unknown action \"jump\\xff\\x1b[2J\""));

    options.input = directory.path() / "missing.txt";
    run = Play(options);
    EXPECT_EQ(run.status, Velmora::App::BadInputScript);
    EXPECT_THAT(run.err, HasSubstr("cannot read the input script"));

    // A folder opens as a file would, and reads as an empty script that plays without input.
    options.input = directory.path();
    run = Play(options);
    EXPECT_EQ(run.status, Velmora::App::BadInputScript);
    EXPECT_THAT(run.err, HasSubstr("is a folder, not a file"));
    EXPECT_EQ(run.out, "");
}

TEST(PlayCommand, OptionsThatOnlyAWindowHonoursAreAUsageErrorHeadless) {
    TemporaryFolder directory;
    struct Case {
        std::optional<int> frames;
        const char* screenshot;
        const char* message;
    };
    // Each option is tried alone and then both together, where the message changes to the plural
    // "need".
    for (const Case& c : {Case{std::nullopt, "shot.png", "--screenshot needs a window"},
                          Case{420, "", "--frames needs a window"},
                          Case{420, "shot.png", "--frames and --screenshot need a window"}}) {
        SCOPED_TRACE(c.message);
        Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "data", 1);
        options.frames = c.frames;
        // An empty name stands for no screenshot asked for.
        options.screenshot = *c.screenshot != '\0' ? directory.path() / c.screenshot : "";
        const RunOutput run = Play(options);
        EXPECT_EQ(run.status, Velmora::App::UsageError);
        EXPECT_THAT(run.err,
                    HasSubstr(std::string(c.message) + ", and this run is headless: --headless was given"));
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "shot.png"));
        // The refusal comes before the data folder is made, so a wrong command leaves neither a
        // picture nor stored progress behind.
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "data"));
    }
}

TEST(PlayCommand, ContentErrorEndsWithStatus3AndTheErrorLine) {
    TemporaryFolder directory;
    // The fault is put into a copy, as the other tests use the fixture content too.
    const std::filesystem::path content = directory.path() / "content";
    std::filesystem::copy(FixtureContent(), content, std::filesystem::copy_options::recursive);
    std::ifstream in(content / "Scenes/Short2.json");
    // The whole text is read before the same file is opened for writing further down, which
    // empties it. The extra parentheses keep the line from being taken for a function declaration.
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string field = "\"playerMoveToSideAmount\": 1.5";
    // If the fixture no longer holds this exact text, the test stops here; otherwise replace would
    // throw on the position npos.
    ASSERT_NE(scene.find(field), std::string::npos);
    scene.replace(scene.find(field), field.size(), "\"playerMoveToSideAmount\": \"far\"");
    std::ofstream(content / "Scenes/Short2.json") << scene;
    const std::string line = R"(Scenes/Short2.json: object "Obstacle1", component "Obstacle", )"
                             R"(field "playerMoveToSideAmount": expected a number, found text "far")";

    // One level is asked for, which would be Short1, yet the fault is in Short2: content is
    // checked beyond the level about to be played.
    const RunOutput run = Play(JsonRun(content, directory.path() / "data", 1));
    EXPECT_EQ(run.status, Velmora::App::ContentError);
    // The added line break makes sure that nothing follows the message on its line.
    EXPECT_THAT(run.err, HasSubstr(line + "\n"));
    EXPECT_EQ(run.out, "");

    std::ostringstream out;
    std::ostringstream err;
    // The check command must report the same line as play does. The unchanged fixture then passes,
    // which shows that the replaced field alone caused the error.
    EXPECT_EQ(Velmora::App::CheckCommand::Run(content, out, err), Velmora::App::ContentError);
    EXPECT_THAT(err.str(), HasSubstr(line + "\n"));
    EXPECT_EQ(Velmora::App::CheckCommand::Run(FixtureContent(), out, err), Velmora::App::Complete);
}

#ifdef VELMORA_HAS_WINDOW
// Where no display is named, the windowing library is not started at all, and a window asked for
// fails at once instead of playing where nobody sees it.
TEST(PlayCommand, AWindowWhereNoDisplayIsNamedFailsAtOnce) {
    // This changes the environment of the test process itself, and the variables stay unset after
    // the test.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(variable);
    TemporaryFolder directory;
    Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "data", 1);
    // Headless has to be switched off as well, since a headless run refuses window options with a
    // usage error instead.
    options.headless = false;
    options.window = true;
    const RunOutput run = Play(options);
    EXPECT_EQ(run.status, Velmora::App::RunFailed);
    EXPECT_THAT(run.err, HasSubstr("--window: no display was found"));
    EXPECT_EQ(run.out, "");
}
#endif

TEST(PlayCommand, FullSkillWinsAndClaimsThePlainAward) {
    TemporaryFolder directory;
    const RunOutput run = Play(JsonRun(FixtureContent(), directory.path(), 2));
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    EXPECT_THAT(Starts(run), ElementsAre("1 Short1 1", "2 Short2 1"));
    EXPECT_THAT(Ends(run), ElementsAre("1 claim", "1 claim"));
    EXPECT_TRUE(run.Events("catch").empty());
    // The plain award for rank 1, not the multiplied one.
    const std::vector<json> coins = run.Events("coins");
    ASSERT_EQ(coins.size(), 2u);
    // Two awards of 500 make the balance of 1000 after the second level.
    EXPECT_EQ(coins[0]["coins"], 500);
    EXPECT_EQ(coins[1]["balance"], 1000);
}

TEST(PlayCommand, WithoutInputEachLevelIsCaughtRetriedOnceThenSkipped) {
    TemporaryFolder directory;
    // Four plays cover two levels, as each is played twice: once answered with retry, once with
    // skip. The data goes into a subfolder, apart from the script that NoInput makes.
    Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "data", 4);
    options.input = NoInput(directory);
    const RunOutput run = Play(options);
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    // The retry plays the same level again; the skip moves on to the next one.
    EXPECT_THAT(Starts(run), ElementsAre("1 Short1 1", "1 Short1 2", "2 Short2 1", "2 Short2 2"));
    EXPECT_THAT(Ends(run), ElementsAre("-1 retry", "-1 skip", "-1 retry", "-1 skip"));
    EXPECT_EQ(run.Events("catch").size(), 4u);
    // A caught level pays nothing, whether it is retried or skipped.
    EXPECT_TRUE(run.Events("coins").empty());
}

TEST(PlayCommand, StoredProgressCarriesIntoTheNextRun) {
    TemporaryFolder directory;
    const RunOutput first = Play(JsonRun(FixtureContent(), directory.path(), 1));
    ASSERT_EQ(first.status, Velmora::App::Complete) << first.err;
    EXPECT_THAT(Starts(first), ElementsAre("1 Short1 1"));
    // The second run starts where the first left off, and past the last level play goes on with the
    // second, not the first.
    const RunOutput second = Play(JsonRun(FixtureContent(), directory.path(), 2));
    ASSERT_EQ(second.status, Velmora::App::Complete) << second.err;
    EXPECT_THAT(Starts(second), ElementsAre("2 Short2 1", "2 Short2 1"));
}

TEST(PlayCommand, AStoredIndexAtTheIntLimitPlaysAndReportsTheLevelItFoldsTo) {
    TemporaryFolder directory;
    {
        // The index is written through the settings store into the folder that the run then opens,
        // so the run finds it like progress of its own.
        Engine::Log log;
        Engine::SettingsStore::Open(directory.path(), log)
            ->SetInt("LevelListIndex", std::numeric_limits<int>::max());
    }
    const RunOutput run = Play(JsonRun(FixtureContent(), directory.path(), 1));
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    // The index 2147483647 lies far past the two levels and lands on Short2. The level reported is
    // 2, the number of the level played; adding one to the stored index would overflow an int.
    EXPECT_THAT(Starts(run), ElementsAre("2 Short2 1"));
}

TEST(PlayCommand, AnalyticsHoldOneStartAndOneEndPerLevelPlayedForEachService) {
    TemporaryFolder directory;
    // Both runs use one data folder, so the file must keep the first run's lines when the second
    // adds its own.
    Velmora::App::PlayOptions lose = JsonRun(FixtureContent(), directory.path(), 1);
    lose.input = NoInput(directory);
    ASSERT_EQ(Play(lose).status, Velmora::App::Complete);
    // The retry left the stored level where it was, so this run wins the level just lost.
    ASSERT_EQ(Play(JsonRun(FixtureContent(), directory.path(), 1)).status, Velmora::App::Complete);

    // Event names by service, in the order of the file's lines.
    std::map<std::string, std::vector<std::string>> events;
    std::vector<std::int64_t> ranks;
    std::ifstream analytics(directory.path() / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const json event = json::parse(line);
        events[event["service"]].push_back(event["event"]);
        // The rank is taken from one service only, so each level played gives one rank.
        if (event["service"] == "analytics" && event["event"] == "level_end")
            ranks.push_back(event["params"]["player_rank"]);
    }
    // The lost run and the won run give a start and an end each, four events for either service.
    EXPECT_THAT(events["attribution"], ElementsAre("level_start", "level_end", "level_start", "level_end"));
    EXPECT_THAT(events["analytics"], ElementsAre("level_start", "level_end", "level_start", "level_end"));
    // The caught level comes first with -1, then the win with 1.
    EXPECT_THAT(ranks, ElementsAre(-1, 1));
}

TEST(PlayCommand, SameSeedAndInputPrintTheSameBytes) {
    TemporaryFolder directory;
    Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "first", 3);
    // An unsteady autopilot, so that its seeded noise is part of what must repeat.
    options.skill = 0.5f;
    options.seed = 5;
    const RunOutput first = Play(options);
    // A fresh folder, as progress stored by the first run would make the second start at another
    // level.
    options.dataDirectory = directory.path() / "second";
    const RunOutput second = Play(options);
    ASSERT_EQ(first.status, Velmora::App::Complete) << first.err;
    // Two empty outputs would be equal as well, so the comparison needs something to compare.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST(PlayCommand, StatusLineIsDrawnOnlyOnATerminalAndNeverAmongJsonLines) {
    TemporaryFolder directory;
    Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path() / "text", 1);
    options.json = false;
    // The second argument makes the output count as a terminal. Both runs here pass true, so the
    // missing status line in the second is due to the JSON option alone.
    const RunOutput text = Play(options, true);
    // The carriage return goes back to the start of the line and the escape sequence clears it to
    // its end, so each status line is drawn over the last.
    EXPECT_THAT(text.out, HasSubstr("\r\x1b[K"));
    EXPECT_THAT(text.out, HasSubstr("chaser far"));
    EXPECT_THAT(text.out, HasSubstr("level 1 (Short1) starts\n"));
    EXPECT_THAT(text.out, HasSubstr("3.65 s  boost to 40.0 u/s (High), gate Gate\n"));

    options.json = true;
    // Again a folder of its own, so that both runs start from the first level.
    options.dataDirectory = directory.path() / "json";
    const RunOutput json = Play(options, true);
    // A status line begins with a carriage return, so finding none in the whole output shows that
    // none was drawn.
    EXPECT_EQ(json.out.find('\r'), std::string::npos);
    EXPECT_FALSE(json.Events().empty());
}

TEST(Autopilot, LowSkillLosesWhatFullSkillWins) {
    int fullSkillLosses = 0;
    int lowSkillLosses = 0;
    // Three seeds with two levels each give six plays at either skill. Full skill must not be
    // caught in any of them, while low skill has to be caught at least once, so the test does not
    // hang on one seed.
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        for (const float skill : {1.0f, 0.0f}) {
            // A new folder for each run keeps stored progress from moving the next run to other
            // levels.
            TemporaryFolder directory;
            Velmora::App::PlayOptions options = JsonRun(FixtureContent(), directory.path(), 2);
            options.seed = seed;
            options.skill = skill;
            // A loss is counted by its catch event. The sum below picks the counter by skill, and
            // comparing with 1.0f is exact because the value comes from that same literal.
            const RunOutput run = Play(options);
            ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
            (skill == 1.0f ? fullSkillLosses : lowSkillLosses) +=
                static_cast<int>(run.Events("catch").size());
        }
    }
    EXPECT_EQ(fullSkillLosses, 0);
    EXPECT_GT(lowSkillLosses, 0);
}

} // namespace
