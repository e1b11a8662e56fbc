// A person's run recorded in the window and replayed headless: a scripted session of drags and lifts,
// through the window's own event queue, on the two short fixture levels, writes a script that
// `velmora play --headless --input` plays back, with the recording's seed, to the same event record
// byte for byte.
#include "app/EventPrinter.h"
#include "app/ExitStatus.h"
#include "app/WindowRecording.h"
#include "app/window/WindowFrontEnd.h"
#include "game/GameRuntime.h"
#include "game/Managers/LevelManager.h"
#include "tests/app/AppTestSupport.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

using namespace AppTest;
using Action = Velmora::App::WindowFrontEnd::MouseAction;
using ::testing::HasSubstr;

constexpr std::uint64_t Seed = 5;
constexpr int Levels = 2;
// Longer than both levels and their end screens take.
constexpr int MostFrames = 60 * 120;

// The person: in a level, a finger down a second in, swept from side to side, lifted for a moment
// every few seconds and put down again somewhere else.
class Person {
public:
    void Act(Velmora::App::WindowFrontEnd& window, const Engine::Time& time) {
        if (!Quenwick::Velmora::Managers::LevelManager::Instance()) {
            if (held_)
                Lift(window);
            return;
        }
        const double t = time.unscaledTimeSinceLevelLoad();
        const bool wantsDown = t > 1.0 && std::fmod(t, 4.0) < 3.6;
        const Engine::Vector2 place{540.0f + 380.0f * static_cast<float>(std::sin(1.7 * t)), 500.0f};
        if (wantsDown && !held_) {
            window.QueueMouse(Action::Press, place);
            held_ = true;
        } else if (wantsDown) {
            window.QueueMouse(Action::Move, place);
        } else if (held_) {
            Lift(window);
        }
    }

private:
    void Lift(Velmora::App::WindowFrontEnd& window) {
        window.QueueMouse(Action::Release, {540.0f, 500.0f});
        held_ = false;
    }

    bool held_ = false;
};

// The person's session in a window of its own, recorded to `script`; its event record as JSON lines.
// Everything of it is gone when it returns, as the game's singletons are one to a thread.
std::string RecordSession(const std::filesystem::path& script) {
    Quenwick::Velmora::GameRuntimeOptions gameOptions;
    gameOptions.contentDirectory = FixtureContent();
    gameOptions.seed = Seed;
    auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(gameOptions));
    EXPECT_TRUE(opened.ok()) << opened.errors.front();
    if (!opened.ok())
        return {};
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game = std::move(opened.value);
    std::ostringstream record;
    Velmora::App::EventPrinter printer(record, Velmora::App::EventPrinter::Format::Json, false);
    Velmora::App::HeadlessDriver driver(*game, printer, {Levels, false, false});
    Velmora::App::WindowRecording recording(*game, driver, script, Seed);
    EXPECT_EQ(recording.problem(), "");
    Velmora::App::WindowOptions options;
    recording.Prepare(options);
    game->LoadBootScene();
    std::string error;
    auto window = Velmora::App::WindowFrontEnd::Open(*game, options, error);
    EXPECT_NE(window, nullptr) << error;
    if (window == nullptr)
        return {};
    Person person;
    int frames = 0;
    do {
        person.Act(*window, game->runtime().time());
        EXPECT_TRUE(window->Frame(options.frameSeconds()));
    } while (driver.AfterFrame() && ++frames < MostFrames);
    window.reset();
    std::ostringstream err;
    EXPECT_EQ(recording.Finish(Velmora::App::Complete, err), Velmora::App::Complete) << err.str();
    return record.str();
}

TEST(WindowRecording, AScriptedSessionReplaysHeadlessToTheSameRecordByteForByte) {
    TemporaryFolder directory;
    const std::filesystem::path script = directory.path() / "run.txt";
    const std::string windowRecord = RecordSession(script);
    ASSERT_FALSE(windowRecord.empty());

    std::ifstream written(script);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("# velmora recording, seed 5."));
    EXPECT_THAT(text, HasSubstr("scene  # Short1\n"));
    EXPECT_THAT(text, HasSubstr(" down "));
    EXPECT_THAT(text, HasSubstr(" move "));
    EXPECT_THAT(text, HasSubstr(" up\n"));
    EXPECT_THAT(text, HasSubstr("--input " + script.string() + " --seed 5 --levels 2"));

    Velmora::App::PlayOptions replay = JsonRun(FixtureContent(), directory.path() / "data", Levels);
    replay.input = script;
    replay.seed = Seed;
    const RunOutput run = Play(replay);
    ASSERT_EQ(run.status, Velmora::App::Complete) << run.err;
    ASSERT_EQ(run.Events("level_end").size(), 2u) << windowRecord;
    EXPECT_EQ(run.out, windowRecord);
}

} // namespace
