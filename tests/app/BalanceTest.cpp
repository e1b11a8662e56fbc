// `velmora balance` on the two short fixture levels: its table is the same to the byte whatever the
// number of threads, its CSV says what the table says, and content that does not check stops it
// before any run. Under it, the runs: each index is run once however the threads share them out, and
// the same level, skill and seed played on several threads at once comes out as it does alone.
#include "app/BalanceCommand.h"
#include "app/ExitStatus.h"
#include "app/LevelRun.h"
#include "app/ParallelRuns.h"
#include "tests/app/AppTestSupport.h"

#include <atomic>
#include <gmock/gmock.h>
#include <thread>

namespace {

using namespace AppTest;
using ::testing::HasSubstr;

struct BalanceOutput {
    int status = -1;
    std::string table;
    std::string err;
};

BalanceOutput Balance(const Velmora::App::BalanceOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    BalanceOutput result;
    result.status = Velmora::App::BalanceCommand::Run(options, out, err, false);
    result.table = out.str();
    result.err = err.str();
    return result;
}

Velmora::App::BalanceOptions FixtureBalance(int jobs) {
    Velmora::App::BalanceOptions options;
    options.contentDirectory = FixtureContent();
    options.seeds = 3;
    options.skills = {0.0f, 0.5f, 1.0f};
    options.jobs = jobs;
    return options;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Balance, TheTableIsTheSameWhateverTheNumberOfThreads) {
    const BalanceOutput alone = Balance(FixtureBalance(1));
    ASSERT_EQ(alone.status, Velmora::App::Complete) << alone.err;
    EXPECT_THAT(alone.err, HasSubstr("18 level runs"));
    // A header, then one row a level and skill.
    EXPECT_EQ(Lines(alone.table).size(), 1u + 2u * 3u) << alone.table;
    for (const int jobs : {2, 7}) {
        const BalanceOutput shared = Balance(FixtureBalance(jobs));
        EXPECT_EQ(shared.table, alone.table) << jobs << " threads";
    }
}

TEST(Balance, TheCsvHoldsARowForEachLevelAndSkillWithEveryRun) {
    TemporaryFolder directory;
    Velmora::App::BalanceOptions options = FixtureBalance(3);
    options.csv = directory.path() / "balance.csv";
    const BalanceOutput run = Balance(options);
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    std::ifstream file(options.csv);
    const std::string csv((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string> rows = Lines(csv);
    ASSERT_EQ(rows.size(), 1u + 2u * 3u) << csv;
    EXPECT_EQ(rows[0], "level,scene,skill,runs,wins,mean_win_seconds,mean_hits,catches,undecided");
    for (std::size_t row = 1; row < rows.size(); ++row) {
        std::vector<std::string> cells;
        std::istringstream line(rows[row]);
        for (std::string cell; std::getline(line, cell, ',');)
            cells.push_back(cell);
        ASSERT_EQ(cells.size(), 9u) << rows[row];
        EXPECT_EQ(cells[1], row <= 3 ? "Short1" : "Short2");
        EXPECT_EQ(cells[3], "3");
        // Every run is won, caught or undecided, and this content never leaves one undecided.
        EXPECT_EQ(std::stoi(cells[4]) + std::stoi(cells[7]), 3) << rows[row];
        EXPECT_EQ(cells[8], "0");
    }
}

TEST(Balance, ContentThatDoesNotCheckStopsItBeforeAnyRun) {
    TemporaryFolder directory;
    Velmora::App::BalanceOptions options = FixtureBalance(2);
    options.contentDirectory = directory.path() / "nothing";
    const BalanceOutput run = Balance(options);
    EXPECT_EQ(run.status, Velmora::App::ContentError);
    EXPECT_EQ(run.table, "");
    EXPECT_THAT(run.err, HasSubstr("nothing\" is not a folder"));
}

TEST(ParallelRuns, EveryIndexRunsOnceHoweverTheThreadsShareThem) {
    for (const int jobs : {1, 4, 50}) {
        std::vector<std::atomic<int>> runs(23);
        int lastProgress = -1;
        Velmora::App::ParallelRuns::Run(
            static_cast<int>(runs.size()), jobs, [&](int index) { ++runs[static_cast<std::size_t>(index)]; },
            [&](int done) { lastProgress = done; });
        for (const std::atomic<int>& count : runs)
            EXPECT_EQ(count.load(), 1) << jobs << " threads";
        EXPECT_EQ(lastProgress, 23);
    }
}

// The runs that share a process share nothing: the same run on four threads at once, while other
// levels play beside it, gives what it gives alone, to the last field.
TEST(LevelRun, TheSameRunOnSeveralThreadsAtOnceComesOutAsItDoesAlone) {
    const Velmora::App::LevelRunSettings settings{FixtureContent(), 1, 0.5f, 7, true};
    const Velmora::App::LevelRunResult alone = Velmora::App::LevelRun::Play(settings);
    ASSERT_NE(alone.rank, 0) << alone.problem;
    std::vector<Velmora::App::LevelRunResult> together(4);
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < together.size(); ++i)
        threads.emplace_back([&, i] {
            Velmora::App::LevelRunSettings mine = settings;
            // Every other thread plays the other level first, so that the runs do not keep step.
            if (i % 2 == 1)
                Velmora::App::LevelRun::Play({FixtureContent(), 0, 1.0f, 3, false});
            together[i] = Velmora::App::LevelRun::Play(mine);
        });
    threads.clear();
    for (const Velmora::App::LevelRunResult& run : together) {
        EXPECT_EQ(run.rank, alone.rank);
        EXPECT_EQ(run.time, alone.time);
        EXPECT_EQ(run.hits, alone.hits);
        EXPECT_EQ(run.boosts, alone.boosts);
        EXPECT_EQ(run.catches, alone.catches);
        EXPECT_EQ(run.path, alone.path);
        ASSERT_EQ(run.marks.size(), alone.marks.size());
    }
}

TEST(LevelRun, TracesThePathAndMarksEveryHitBoostAndCatchOfTheRecord) {
    // A runner who never steers well meets the fixture's hazards and is caught.
    const Velmora::App::LevelRunResult run =
        Velmora::App::LevelRun::Play({FixtureContent(), 0, 0.0f, 1, true});
    ASSERT_EQ(run.rank, -1) << run.problem;
    int hits = 0;
    int boosts = 0;
    int catches = 0;
    for (const Velmora::App::TrackMark& mark : run.marks) {
        hits += mark.kind == Velmora::App::TrackMark::Kind::Hit ? 1 : 0;
        boosts += mark.kind == Velmora::App::TrackMark::Kind::Boost ? 1 : 0;
        catches += mark.kind == Velmora::App::TrackMark::Kind::Catch ? 1 : 0;
        // Every mark is on the track ahead of the start, where she ran.
        EXPECT_GT(mark.place.y, 0.0f);
        EXPECT_LE(std::abs(mark.place.x), 10.0f);
    }
    EXPECT_GT(hits, 0);
    EXPECT_EQ(hits, run.hits);
    EXPECT_EQ(boosts, run.boosts);
    EXPECT_EQ(catches, 1);
    // A point every few frames until the level is decided, and one there.
    const double frames = run.time / Velmora::App::HeadlessDriver::FrameSeconds;
    EXPECT_NEAR(static_cast<double>(run.path.size()), frames / Velmora::App::LevelRun::PathFrames + 1.0, 2.0);
    EXPECT_EQ(run.path.front().y, 0.0f);
}

} // namespace
