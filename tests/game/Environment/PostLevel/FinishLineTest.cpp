// The finish line on a level dressed for the show: who is ranked and who is turned away, the doors,
// the first arrival's show against its timetable, a later arrival's walk by the two point, the win
// screen's real-time delay, the next level by name, and the content check of the finish line's values.
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RichText.h"
#include "game/LevelSystem/LevelList.h"
#include "tests/game/Environment/PostLevel/PodiumFixture.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PodiumTest {
namespace {

using Action = Engine::RecordingAudioBackend::Action;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Slack for sums of float frame deltas.
constexpr double Epsilon = 1e-3;

bool At(const Engine::Transform& transform, const Vector3& point) {
    // Close enough for an eased move to be seen there only in the frame in which it ends.
    return glm::length(transform.position() - point) < 1e-4f;
}

// Serves both for what the watch saw and for what a timetable expects; the time is in unscaled
// seconds since the watch's start.
struct Happened {
    std::string what;
    double at;
};

// Watches the show from outside, frame by frame: animator triggers, sounds, where the runner and
// the platforms are, the confetti, `slapping` and the win screen. Each change is kept once, with its
// time since `Start`.
class ShowWatch {
public:
    // The runner is looked up once: on her platform her path changes.
    explicit ShowWatch(PodiumLevel& level) : level_(level), runner_(level.runnerTransform()) {
        Watch("Runner", "Runner", {"Walk", "idleWalk", "Hug"});
        // Girls are numbered from 1, platforms and men from 0.
        for (int girl = 1; girl <= GirlCount; ++girl)
            Watch(Stage("Girl", girl), Stage("Girl", girl), {"slap"});
        for (int stage = 0; stage < FinishLine::StageCount; ++stage)
            Watch(Stage("Platform", stage) + "/" + Stage("Man", stage), Stage("Man", stage), {"Hug"});
        // Resting heights are kept so that a platform's rise is measured from where it stood.
        for (int stage = 0; stage < FinishLine::StageCount; ++stage)
            platformStart_.push_back(level.platform(stage).position().y);
        // Skips the sounds played before the watch existed.
        audioSeen_ = level.audio->entries().size();
    }

    // Only moves the zero of the clock. Whatever changed between construction and this call is
    // still found by the first sample and noted at about 0, which is why the timetable can expect
    // the slapping and the runner's walk at 0.
    void Start() { start_ = level_.runtime.time().unscaledTimeExact(); }

    // Runs `seconds` of physics-step frames, sampling after each; the first sample is taken now.
    void Run(double seconds) {
        Sample();
        // Epsilon keeps a rounding error in the sum from adding one more frame at the end.
        for (double run = 0.0; run < seconds - Epsilon; run += Step) {
            level_.runtime.Frame(Step);
            Sample();
        }
    }

    // The times of `what`, in order.
    std::vector<double> Times(const std::string& what) const {
        // Stays empty when the event never happened, which the tests use to prove that something
        // did not occur.
        std::vector<double> times;
        for (const Happened& happened : happened_)
            if (happened.what == what)
                times.push_back(happened.at);
        return times;
    }
    std::vector<std::string> What() const {
        std::vector<std::string> names;
        for (const Happened& happened : happened_)
            names.push_back(happened.what);
        return names;
    }

private:
    struct Watched {
        std::string label;
        // Borrowed from the level, so the level must outlive the watch.
        Engine::Animator* animator;
        std::string trigger;
        // Firings already noted; it starts at the count found on construction, so earlier ones are
        // not reported.
        int count;
    };

    void Watch(const std::string& path, const std::string& label,
               std::initializer_list<const char*> triggers) {
        for (const char* trigger : triggers) {
            Engine::Animator& animator = level_.animator(path);
            watched_.push_back({label, &animator, trigger, animator.TriggerCount(trigger)});
        }
    }

    void Note(const std::string& what) {
        // Unscaled time keeps the timetable in real seconds whatever the time scale.
        happened_.push_back({what, level_.runtime.time().unscaledTimeExact() - start_});
    }
    // For states rather than events: the first sample that finds the state true is noted, and
    // leaving and reaching it again adds nothing.
    void NoteOnce(const std::string& what, bool now) {
        if (now && std::find(noted_.begin(), noted_.end(), what) == noted_.end()) {
            noted_.push_back(what);
            Note(what);
        }
    }

    void Sample() {
        // Catches up one firing at a time, so two firings within one frame become two entries.
        for (Watched& watched : watched_)
            for (int count = watched.animator->TriggerCount(watched.trigger); watched.count < count;
                 ++watched.count)
                Note(watched.label + " " + watched.trigger);
        const auto& entries = level_.audio->entries();
        for (; audioSeen_ < entries.size(); ++audioSeen_)
            Note(Heard(entries[audioSeen_]));
        NoteOnce("at slap point", At(runner_, SlapPoint));
        NoteOnce("at two point", At(runner_, TwoPoint));
        for (int stage = 0; stage < FinishLine::StageCount; ++stage) {
            NoteOnce(Stage("at men point ", stage), At(runner_, MenPoint(stage)));
            // The spot lies 0.75 units from the man's place along x, at the height before the
            // platform rises, so it is matched only before the ride.
            NoteOnce(Stage("at hug spot ", stage),
                     At(runner_, ManPosition(stage) + Vector3(-0.75f, 0.0f, 0.0f)));
            // Any rise beyond rounding counts as the start. The top depends on the stage: platform
            // 3 must gain the first height plus three increments.
            const float rise =
                level_.platform(stage).position().y - platformStart_[static_cast<std::size_t>(stage)];
            NoteOnce(Stage("platform rises ", stage), rise > 1e-4f);
            NoteOnce(Stage("platform up ", stage),
                     rise > FirstPlatformHeight + IncreasePlatformHeight * static_cast<float>(stage) - 1e-4f);
            NoteOnce(Stage("confetti ", stage), level_.particles("Confetti", stage).isPlaying());
            NoteOnce(Stage("sparkle ", stage), level_.particles("Sparkle", stage).isPlaying());
        }
        // Notes every flip, unlike the states above. The remembered value starts as false, so a
        // flag already set at the first sample is noted as set.
        if (slapping_ != level_.finishLine().Slapping()) {
            slapping_ = level_.finishLine().Slapping();
            Note(slapping_ ? "slapping set" : "slapping cleared");
        }
        NoteOnce("win screen", level_.Count<WinMenu>() > 0);
    }

    static std::string Heard(const Engine::RecordingAudioBackend::Entry& entry) {
        // Must come first: tested by source, a slap is named the same whatever the backend's
        // action, and cannot be mistaken for a walk sound.
        if (entry.source == "SlapSound")
            return "slap sound";
        if (entry.action == Action::Play)
            return entry.source + " walk sound on";
        if (entry.action == Action::Stop)
            return entry.source + " walk sound off";
        // Anything that is neither a start nor a stop is named by its clip, such as "sound kiss".
        return "sound " + entry.clip;
    }

    PodiumLevel& level_;
    const Engine::Transform& runner_;
    std::vector<Watched> watched_;
    std::vector<float> platformStart_;
    std::size_t audioSeen_ = 0;
    // Names already reported by NoteOnce. It is separate from the list of events, where a name may
    // occur several times.
    std::vector<std::string> noted_;
    bool slapping_ = false;
    double start_ = 0.0;
    std::vector<Happened> happened_;
};

// Each event of `expected` happened at its time, to within a frame either way (the show may start
// anywhere inside the frame in which it is noticed), and nothing else happened.
void ExpectTimetable(const ShowWatch& watch, const std::vector<Happened>& expected) {
    std::vector<std::string> names;
    for (const Happened& event : expected)
        names.push_back(event.what);
    // Compares the names with their multiplicity but not their order, because events of one frame
    // are noted in the order of sampling. A missing, surplus or unexpected event fails here.
    EXPECT_THAT(watch.What(), UnorderedElementsAreArray(names));
    // Groups repeated events, so the three slap sounds are compared pairwise with 0.6, 1.05 and
    // 1.5. Times of the same name must therefore be listed in ascending order.
    std::map<std::string, std::vector<double>> times;
    for (const Happened& event : expected)
        times[event.what].push_back(event.at);
    for (const auto& [what, due] : times) {
        const std::vector<double> actual = watch.Times(what);
        // Guards the indexing below; a failure leaves this helper only, not the calling test.
        ASSERT_EQ(actual.size(), due.size()) << what;
        for (std::size_t i = 0; i < due.size(); ++i)
            EXPECT_NEAR(actual[i], due[i], Step + Epsilon) << what << " #" << i + 1;
    }
}

// Runs frames until the finish line has started `count` shows.
void RunUntilShows(PodiumLevel& level, std::size_t count) {
    for (int i = 0; i < 500 && level.finishLine().ShowRequests().size() < count; ++i)
        level.runtime.Frame(Step);
    // Requires the exact count, so two shows starting in one frame fail a wait for the first. The
    // limit of 500 frames keeps a show that never starts from hanging the test.
    ASSERT_EQ(level.finishLine().ShowRequests().size(), count);
}

std::string WinScreenAward(PodiumLevel& level) {
    return level.Get<Engine::RichText>("WinMenu/EarnedCoinText").text();
}

TEST(FinishLineTest, RanksEachRacerOnceInTheOrderOfCrossingAndTurnsAwayThoseWithoutAPlace) {
    struct Crossing {
        // "Gate": the runner enters the gate's own volume; any other name crosses the finish trigger.
        const char* who;
        // The number of racers ranked so far, not the place of the one crossing: a repeated
        // crossing leaves it unchanged.
        int rankAfter;
        bool slappingAfter;
    };
    struct Case {
        const char* name;
        std::vector<Crossing> crossings;
        // The opponents that must stand still afterwards; the others must still be moving.
        std::vector<std::string> stopped;
    };
    // In the case of the closed gate the count goes 1, 1, 2, 2: Opponent1 is ranked, the gate
    // closes, the runner is still ranked behind it, and Opponent2 is stopped without a place.
    const Case cases[] = {
        {"the runner twice", {{"Runner", 1, true}, {"Runner", 1, true}}, {}},
        {"an opponent once, however often it crosses",
         {{"Opponent1", 1, true}, {"Opponent1", 1, true}, {"Runner", 2, true}},
         {}},
        {"the chaser is no racer", {{"Chaser", 0, false}, {"Runner", 1, true}}, {}},
        {"an opponent after the gate closed",
         {{"Opponent1", 1, true}, {"Gate", 1, true}, {"Runner", 2, true}, {"Opponent2", 2, true}},
         {"Opponent2"}},
        // Stopped first, it still starts the slapping, though nobody is ranked.
        {"the first one stopped", {{"Gate", 0, false}, {"Opponent1", 0, true}}, {"Opponent1"}},
        // Only a level built past its content check can hold a fifth racer.
        {"a fifth racer",
         {{"Opponent1", 1, true},
          {"Opponent2", 2, true},
          {"Opponent3", 3, true},
          {"Runner", 4, true},
          {"Opponent4", 4, true}},
         {"Opponent4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PodiumLevel level({{"Opponent1", 280}, {"Opponent2", 270}, {"Opponent3", 260}});
        // Opponent yields a list of objects, which are appended one by one to keep the level's
        // list flat.
        json fourth = json::array();
        for (const json& object : Opponent("Opponent4", 250))
            fourth.push_back(object);
        level.Build(fourth);
        level.Run(0.1f);

        for (const Crossing& crossing : c.crossings) {
            SCOPED_TRACE(crossing.who);
            // The gate's volume belongs to the finish line's own object, so it is entered directly
            // instead of through the finish trigger.
            if (std::string(crossing.who) == "Gate")
                level.Enter<FinishLine>("FinishLine", "Runner");
            else
                level.Cross(crossing.who);
            EXPECT_EQ(level.finishLine().Rank(), crossing.rankAfter);
            EXPECT_EQ(level.finishLine().Slapping(), crossing.slappingAfter);
        }
        // One frame lets a stop show in the speed before it is read.
        level.Run(Step);
        for (const char* name : {"Opponent1", "Opponent2", "Opponent3", "Opponent4"}) {
            const bool stopped = std::count(c.stopped.begin(), c.stopped.end(), name) > 0;
            EXPECT_EQ(level.opponent(name).Speed() == 0.0f, stopped) << name;
            if (stopped) {
                // A racer that was turned away must not count as having ended the level.
                EXPECT_FALSE(level.opponent(name).isEndLevel) << name;
            }
        }
    }
}

TEST(FinishLineTest, OnlyTheRunnerEnteringTheGateClosesBothDoorsOverHalfASecond) {
    for (const char* who : {"Runner", "Opponent1", "Chaser"}) {
        SCOPED_TRACE(who);
        const bool closes = std::string(who) == "Runner";
        PodiumLevel level({{"Opponent1", 280}});
        level.Run(Step);
        level.Enter<FinishLine>("FinishLine", who);
        EXPECT_EQ(level.finishLine().IsGateClosed(), closes);

        level.Run(0.24f);
        // Eased out, so most of the 90 degrees are behind it by then.
        const float partway = level.Object("LeftDoor").transform().eulerAngles().y;
        // 0.24 and 0.28 seconds add up to 0.52, just past the half second the doors take.
        level.Run(0.28f);
        for (const char* door : {"LeftDoor", "RightDoor"}) {
            const Engine::Quaternion rotation = level.Object(door).transform().rotation();
            // For unit quaternions the dot product with the identity is the cosine of half the
            // angle, and its sign is ignored because q and -q are the same rotation. A door still
            // open by 90 degrees gives about 0.71; the limit admits only about 0.16 degrees.
            EXPECT_EQ(std::abs(glm::dot(rotation, Engine::Math::Identity())) > 1.0f - 1e-6f, closes) << door;
        }
        if (closes) {
            // A steady turn would still have 46.8 of the 90 degrees left after 0.24 of 0.5 seconds
            // and fail the upper limit; the lower one shows that the door has not snapped shut.
            EXPECT_GT(partway, 1.0f);
            EXPECT_LT(partway, 45.0f);
        }
    }
}

TEST(FinishLineTest, ARacerCrossingOffCentreFacesStraightAheadFromTheEndOfItsRunOut) {
    // Off the centre of the line, the run-out to 10 units past it takes about half a second, half
    // of the turn towards its end point that comes with it.
    for (const std::string racer : {"Runner", "Opponent1"}) {
        SCOPED_TRACE(racer);
        const bool runner = racer == "Runner";
        PodiumLevel level(runner ? std::vector<std::pair<std::string, float>>{}
                                 : std::vector<std::pair<std::string, float>>{{"Opponent1", FinishZ - 2}});
        Engine::Transform& moved = level.Object(racer).transform();
        // The runner is moved only after 3.5 seconds of running and then crosses the line by
        // herself from 8 units before it; the opponent simply starts 2 units short.
        if (runner) {
            level.Run(3.5f);
            moved.SetPosition({5.0f, 0.0f, FinishZ - 8.0f});
        }
        for (int i = 0; i < 300 && level.finishLine().ShowRequests().empty(); ++i)
            level.runtime.Frame(Step);
        ASSERT_EQ(level.finishLine().ShowRequests().size(), 1u);

        for (int i = 0; i < 40; ++i) {
            // The difference is wrapped, so a heading reported as 359.9999 counts as almost 0.
            // Checking 40 frames catches a turn that sets in only after the show has started.
            EXPECT_NEAR(Engine::Math::DeltaAngle(0.0f, moved.eulerAngles().y), 0.0f, 1e-3f) << i * Step;
            level.runtime.Frame(Step);
        }
    }
}

TEST(FinishLineTest, TheRunnerIsRankedThroughAColliderOnAChildOfHersAndAColliderOfNobodysRanksNobody) {
    PodiumLevel level;
    level.Run(0.1f);
    // Both objects get the same layer and collider, so their place in the tree is what differs:
    // Prop has no parent, Hand hangs on the runner.
    for (Engine::GameObject* object : {&level.runtime.CreateObject("Prop"),
                                       &level.runtime.CreateObject("Hand", &level.Object("Runner"))}) {
        object->SetLayer(6);
        object->AddComponent<Engine::SphereCollider>();
    }
    level.Cross("Prop");
    EXPECT_EQ(level.finishLine().Rank(), 0);
    level.PutRunnerAtTheLine();
    level.Cross("Runner/Hand");
    EXPECT_EQ(level.finishLine().Rank(), 1);
    RunUntilShows(level, 1);
    // The show must target the runner herself, not the child whose collider crossed.
    EXPECT_EQ(level.finishLine().ShowRequests().front().target.Get(), &level.Object("Runner"));
}

TEST(FinishLineTest, TheRunnerArrivingFirstPlaysTheWholeShowOnTheTopPlatformOnTime) {
    PodiumLevel level;
    level.Run(0.1f);
    // Built before the crossing, so its baselines lie ahead of the whole show; the clock is zeroed
    // once the show has begun.
    ShowWatch watch(level);
    level.PutRunnerAtTheLine();
    level.Cross("Runner");
    RunUntilShows(level, 1);
    watch.Start();
    watch.Run(7.2);

    // First the walk to the slap point (1 s), then 13 units at 13 units per second to the man.
    const double a = HalfSlap + 1.0;
    // She needs 0.9 seconds from the hug's trigger to the hug spot, and only then does the
    // platform start its ride.
    const double up = a + 0.9 + PlatformSeconds;
    // With the walk of 1 second, a is 2, so the win screen is due at 7 and the run of 7.2 seconds
    // just includes it. The slaps at 1.05 and 1.5 still come although the slapping flag is cleared
    // at 1.
    ExpectTimetable(watch, {
                               {"slapping set", 0.0},
                               {"Runner Walk", 0.0},
                               {"Girl1 slap", 0.6},
                               {"slap sound", 0.6},
                               {"Girl2 slap", 1.05},
                               {"slap sound", 1.05},
                               {"Girl3 slap", 1.5},
                               {"slap sound", 1.5},
                               {"at slap point", HalfSlap},
                               {"Runner walk sound on", HalfSlap},
                               {"Runner idleWalk", HalfSlap},
                               {"slapping cleared", HalfSlap},
                               {"at men point 3", a},
                               {"Runner walk sound off", a},
                               {"Man3 Hug", a},
                               {"sound kiss", a},
                               {"Runner Hug", a},
                               {"at hug spot 3", a + 0.9},
                               {"platform rises 3", a + 0.9},
                               {"platform up 3", up},
                               {"confetti 3", up},
                               {"sound win", up},
                               {"win screen", a + 5.0},
                           });
    // She rode up with the platform, as its child.
    const Engine::Transform& runner = level.Object("Platform3/Runner").transform();
    EXPECT_THAT(runner.eulerAngles(), Near(Vector3(0.0f, 90.0f, 0.0f)));
    // The height is the first platform's plus three increments, the full rise of stage 3.
    EXPECT_THAT(
        runner.position(),
        Near(ManPosition(3) + Vector3(-0.75f, FirstPlatformHeight + 3 * IncreasePlatformHeight, 0.0f)));
    EXPECT_EQ(WinScreenAward(level), "+500");
}

TEST(FinishLineTest, AfterAnOpponentTheRunnerWalksByTheTwoPointWhileTheSlappingHolds) {
    PodiumLevel level({{"Opponent1", 306}});
    level.Run(0.1f);
    // Raises her speed to 40, so that the return to 30 below is visible.
    level.runner().Boost();
    ShowWatch watch(level);
    level.PutRunnerAtTheLine();
    // The order of these two calls decides the ranks; when each show starts depends on the length
    // of the run-out.
    level.Cross("Opponent1");
    level.Cross("Runner");
    // Its 4-unit run-out ends before her 8 units at two thirds of 40 units per second.
    RunUntilShows(level, 1);
    // The opponent's show set the runner, still running out, back to the normal stage.
    EXPECT_EQ(level.runner().Speed(), 30.0f);
    RunUntilShows(level, 2);
    // The clock starts with the runner's show. Parts of the opponent's show that already happened
    // are noted at about 0, so for them only the number of occurrences is checked below.
    watch.Start();
    watch.Run(8.0);

    const auto& shows = level.finishLine().ShowRequests();
    // The paths also prove that each racer has become a child of its own platform.
    EXPECT_EQ(shows[0].target.Get(), &level.Object("Platform3/Opponent1"));
    EXPECT_EQ(shows[0].targetStage, 3);
    EXPECT_EQ(shows[1].target.Get(), &level.Object("Platform2/Runner"));
    EXPECT_EQ(shows[1].targetStage, 2);
    // From the two point (TwoPoint to MenPoint(2) is 15 units): 15 / 9 s at the slower walk.
    const double arrival = HalfSlap + 15.0 / 9.0;
    for (const auto& [what, at] :
         std::vector<std::pair<std::string, double>>{{"at two point", HalfSlap},
                                                     {"Runner walk sound on", HalfSlap},
                                                     {"at men point 2", arrival},
                                                     {"Runner walk sound off", arrival},
                                                     {"Man2 Hug", arrival},
                                                     {"confetti 2", arrival + 0.9 + PlatformSeconds},
                                                     {"win screen", arrival + 5.0}}) {
        const std::vector<double> times = watch.Times(what);
        // Asserted before the first element is read, since an event that never came gives an empty
        // list.
        ASSERT_EQ(times.size(), 1u) << what;
        EXPECT_NEAR(times[0], at, Step + Epsilon) << what;
    }
    // The opponent's own show: its man hugs and both sounds play, but no confetti for it.
    EXPECT_EQ(watch.Times("Man3 Hug").size(), 1u);
    // Two of each, one per show, whereas the confetti is the runner's alone.
    EXPECT_EQ(watch.Times("sound kiss").size(), 2u);
    EXPECT_EQ(watch.Times("sound win").size(), 2u);
    EXPECT_THAT(watch.Times("confetti 3"), IsEmpty());
    for (int stage = 0; stage < FinishLine::StageCount; ++stage)
        EXPECT_THAT(watch.Times(Stage("sparkle ", stage)), IsEmpty());
    EXPECT_EQ(level.Count<WinMenu>(), 1);
    // Her own second place, whoever came after her.
    EXPECT_EQ(WinScreenAward(level), "+400");
}

TEST(FinishLineTest, AnArrivalAfterTheSlappingWalksStraightToItsManInSilence) {
    PodiumLevel level({{"Opponent1", 275}});
    level.Run(0.1f);
    level.PutRunnerAtTheLine();
    level.Cross("Runner");
    level.Cross("Opponent1");
    // The runner's show starts after her 8-unit run-out and clears the slapping a second later; the
    // opponent's 35 units at 20 units per second take longer.
    RunUntilShows(level, 2);
    // A condition of the test: with the slapping still on, the opponent would take the way by the
    // two point instead.
    ASSERT_FALSE(level.finishLine().Slapping());
    ShowWatch watch(level);
    watch.Start();
    // Taken before any further frame, because the walk's expected length is measured from here.
    const Vector3 from = level.Object("Opponent1").transform().position();
    watch.Run(6.0);

    const std::vector<double> hugs = watch.Times("Man2 Hug");
    ASSERT_EQ(hugs.size(), 1u);
    // A straight walk at 9 units per second, without the time spent at the slap or two point.
    EXPECT_NEAR(hugs[0], glm::distance(from, MenPoint(2)) / 9.0, Step + Epsilon);
    EXPECT_THAT(watch.Times("Opponent1 walk sound on"), IsEmpty());
    EXPECT_THAT(watch.Times("confetti 2"), IsEmpty());
    // Her own first place, though two racers were ranked by the time the screen opened.
    EXPECT_EQ(WinScreenAward(level), "+500");
}

TEST(FinishLineTest, TheWinScreenOpensFiveRealSecondsAfterTheRunnersHugWhateverTheTimeScale) {
    for (const float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        PodiumLevel level;
        level.Run(0.1f);
        level.PutRunnerAtTheLine();
        level.Cross("Runner");
        for (int i = 0; i < 500 && level.man(3).TriggerCount("Hug") == 0; ++i)
            level.runtime.Frame(Step);
        ASSERT_EQ(level.man(3).TriggerCount("Hug"), 1);
        // Changed only after the hug, so the walk before it is the same in both cases and the
        // delay alone is tested.
        level.runtime.time().SetTimeScale(scale);

        // Two frames short of five seconds it must be closed, and two frames later open. At a
        // scale of 0.25 the five real seconds are only 1.25 scaled ones, so a delay in scaled time
        // would fail.
        level.Run(5.0f - 2 * Step);
        EXPECT_EQ(level.Count<WinMenu>(), 0);
        level.Run(2 * Step);
        EXPECT_EQ(level.Count<WinMenu>(), 1);
    }
}

TEST(FinishLineTest, DestroyingItPutsTheTimeScaleBackTo1) {
    PodiumLevel level;
    level.Run(0.1f);
    level.runtime.time().SetTimeScale(0.3f);
    level.runtime.Destroy(level.Object("FinishLine"));
    // Read without running another frame, so the reset must happen within the destruction itself.
    EXPECT_EQ(level.runtime.time().timeScale(), 1.0f);
}

TEST(FinishLineTest, LoadNextLevelCalledByNameAdvancesTheStoredLevelAndLoadsIt) {
    LevelTest::Level level;
    auto logged = std::make_shared<Engine::CaptureSink>();
    level.runtime.log().AddSink(logged);
    GameTest::TemporaryContent content({"Level1", "Level2"});
    level.WriteLevelScenes(content, {"Level1", "Level2"}, level.LevelObjects());
    content.InstallIn(level.runtime);
    Engine::SceneManager& scenes = Engine::SceneManager::Of(level.runtime);
    scenes.LoadScene("Level1");
    level.runtime.Frame(Step);

    // Goes through the lookup by name, so renaming the method without its registered name fails
    // here.
    EXPECT_TRUE(level.Get<FinishLine>("FinishLine").CallMethod("LoadNextLevel"));
    // The change of scene is expected by the end of this frame.
    level.runtime.Frame(Step);
    EXPECT_EQ(scenes.activeSceneName(), "Level2");
    // The stored index counts from zero, so 1 stands for Level2.
    EXPECT_EQ(level.runtime.GetService<Engine::SettingsStore>().GetInt(
                  Quenwick::Velmora::LevelSystem::LevelList::IndexKey),
              1);
    EXPECT_EQ(logged->Count(Engine::LogLevel::Info, "Level2"), 1);
}

// The errors a scene of `objects` loads with, as the content loader reports them.
std::vector<std::string> LoadErrors(LevelTest::Level& level, const json& objects) {
    const Engine::JsonDocument document = LevelTest::Content::Parse(json{{"objects", objects}});
    // The objects are built inside a batch, which is committed only if the builder reports no
    // error and abandoned otherwise, so a rejected scene does not go live.
    level.runtime.BeginBatch();
    Engine::ObjectBuilder builder(level.runtime, "test-level.json", level.assets);
    builder.BuildScene(document.root(), level.runtime.activeScene());
    std::vector<std::string> errors = builder.Finish();
    if (errors.empty())
        level.runtime.CommitBatch();
    else
        level.runtime.AbandonBatch();
    return errors;
}

TEST(FinishLineTest, ContentWithMoreThanThreeOpponentsOrAShowSetUpInPartDoesNotLoad) {
    struct Case {
        const char* name;
        int opponents;
        // Applied to the dressed finish line's fields.
        json fieldsPatch;
        // Empty when the content must load without any error.
        std::optional<std::string> error;
    };
    // The patches follow JSON merge rules: null removes a field, and an array replaces the old one
    // whole. That is why a case that changes one man lists all of them.
    const Case cases[] = {
        {"three opponents", 3, json::object(), std::nullopt},
        {"four opponents", 4, json::object(), "the level holds 4 race opponents"},
        {"three men",
         0,
         {{"manAnimators", json::array({{{"object", "Platform0/Man0"}},
                                        {{"object", "Platform1/Man1"}},
                                        {{"object", "Platform2/Man2"}}})}},
         "manAnimators and menPoint need 4 entries each"},
        {"no slap point",
         0,
         {{"slapPoint", nullptr}},
         R"(field "slapPoint": must be set for the post-level show)"},
        {"a man on no platform",
         0,
         {{"manAnimators", json::array({{{"object", "LoneMan"}},
                                        {{"object", "Platform1/Man1"}},
                                        {{"object", "Platform2/Man2"}},
                                        {{"object", "Platform3/Man3"}}})}},
         R"(field "manAnimators[0]": needs a man standing on a platform)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTest::Level level;
        Engine::RegisterParticleTypes(level.runtime.types());
        Engine::RegisterSplineTypes(level.runtime.types());
        for (const auto& [path, description] : MenuTemplates())
            level.AddTemplate(path, description);
        // Present in every case, including the one that loads, so an animator off the platforms is
        // an error only when the finish line refers to it.
        json extra = json::array({{{"name", "LoneMan"}, {"components", {{{"type", "Animator"}}}}}});
        for (int i = 1; i <= c.opponents; ++i)
            for (const json& object : Opponent(Stage("Opponent", i), 250.0f + 5.0f * static_cast<float>(i)))
                extra.push_back(object);
        json objects = DressedLevel(level.LevelObjects(), extra);
        for (json& object : objects)
            if (object["name"] == "FinishLine")
                object["components"][1]["fields"].merge_patch(c.fieldsPatch);

        const std::vector<std::string> errors = LoadErrors(level, objects);
        if (!c.error) {
            EXPECT_THAT(errors, IsEmpty());
            continue;
        }
        // Exactly one error, so a single mistake must not bring further messages with it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(R"(object "FinishLine", component "FinishLine")"));
        EXPECT_THAT(errors[0], HasSubstr(*c.error));
    }
}

} // namespace
} // namespace PodiumTest
