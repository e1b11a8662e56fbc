/*
 * Decides whether a run plays in a window or headless, then opens the game, attaches its steering
 * and lets a driver follow it to the end. Options, display and input script are checked before any
 * game is opened, so a bad request fails early. Both ways of playing share the opening of the
 * game, the choice of steering, the event printer and the driver; they differ in who runs the
 * frames, the front end's play call or the driver's own Run. Problems go to err and the outcome
 * comes back as an exit status.
 */
#include "app/PlayCommand.h"

#include "app/Autopilot.h"
#include "app/EventPrinter.h"
#include "app/ExitStatus.h"
#include "app/HeadlessDriver.h"
#include "app/InputScript.h"
#include "app/PrintableText.h"
#include "app/ProgramModule.h"
#include "app/StreamLogSink.h"
#include "app/WindowRecording.h"
#include "app/window/PlayInWindow.h"
#include "engine/core/ScriptedInput.h"
#include "game/GameRuntime.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <optional>

namespace Velmora::App {

namespace {

// The file of the window front end's module (set by the build); empty where it was built without it.
constexpr const char* WindowModuleFile = VELMORA_WINDOW_MODULE;

// Set, and not to nothing.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The script's steps, or nothing after telling `err` what is wrong with it.
std::optional<std::vector<Engine::ScriptedInput::Step>> ReadScript(const std::filesystem::path& file,
                                                                   std::ostream& err) {
    // The error is ignored on purpose: a path that does not exist counts as no folder here and is
    // reported by the failed open below.
    std::error_code ignored;
    // A folder opens like a file here and reads as an empty one, which would play as no input at all.
    if (std::filesystem::is_directory(file, ignored)) {
        err << "velmora: the input script " << PrintableText(file.string()) << " is a folder, not a file\n";
        return std::nullopt;
    }
    std::ifstream text(file);
    if (!text) {
        err << "velmora: cannot read the input script " << PrintableText(file.string()) << '\n';
        return std::nullopt;
    }
    InputScriptResult script = ParseInputScript(text);
    if (!script.error.empty()) {
        err << "velmora: " << PrintableText(file.string() + ": " + script.error) << '\n';
        return std::nullopt;
    }
    return std::move(script.steps);
}

// Returns true when there was something to report, so callers can use it directly as their failure
// test.
bool ReportContentErrors(const std::vector<std::string>& errors, std::ostream& err) {
    PrintLines(errors, err);
    return !errors.empty();
}

// Turns a driver's problem into the exit status: an empty one means Complete, anything else is
// printed and gives RunFailed.
int Finish(const std::string& problem, std::ostream& err) {
    if (problem.empty())
        return Complete;
    err << "velmora: the run could not complete: " << problem << '\n';
    return RunFailed;
}

} // namespace

int PlayCommand::Run(const PlayOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    if (options.window && !WindowBuilt()) {
        err << "velmora: --window: this velmora was built without the window front end "
               "(install the window packages: bash scripts/setup.sh)\n";
        return UsageError;
    }
    const WindowModule* frontEnd = nullptr;
    // The module is loaded for --window, or when --headless is not given, and only where a display
    // is named. A plain run on a machine without one goes headless without loading it. If both
    // options are set, --window wins.
    if ((options.window || !options.headless) && WindowBuilt() && DisplayNamed()) {
        std::string problem;
        // A module that was built but does not load ends the run even without --window; there is
        // no fallback to headless.
        if ((frontEnd = ProgramModule::Load<WindowModule>(WindowModuleFile, problem)) == nullptr) {
            err << "velmora play: cannot load the window front end: " << problem << '\n';
            return RunFailed;
        }
    }
    // A display can be named and still not work. In that case frontEnd is set but windowed is
    // false, and a run without --window goes on headless.
    const bool windowed = frontEnd != nullptr && frontEnd->displayAvailable(options.verbose);
    if (options.window && !windowed) {
        err << "velmora play: --window: no display was found to open a window on (DISPLAY and "
               "WAYLAND_DISPLAY name none that works; SDL_VIDEODRIVER chooses a driver)\n";
        return RunFailed;
    }
    // Options that need a window are refused in a headless run rather than silently dropped.
    if (const std::string problem = windowed ? std::string() : Unhonoured(options); !problem.empty()) {
        err << "velmora play: " << problem << '\n';
        return UsageError;
    }
    // Stays empty when no script was asked for. A script with no steps is still a script: the
    // optional then holds an empty list, which passes the test below, while a failed read has
    // already been reported.
    Script script;
    if (!options.input.empty() && !(script = ReadScript(options.input, err)))
        return BadInputScript;
    return windowed ? PlayWindowed(options, *frontEnd, std::move(script), out, err)
                    : PlayHeadless(options, std::move(script), out, err, terminal);
}

bool PlayCommand::WindowBuilt() {
    return *WindowModuleFile != '\0';
}

// Tells only that a display is named, which is enough to make loading the module worthwhile;
// whether it works is asked of the module afterwards.
bool PlayCommand::DisplayNamed() {
    return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// Empty when nothing conflicts. With --frames and --record under --headless it gives "--frames and
// --record need a window, and this run is headless: --headless was given".
std::string PlayCommand::Unhonoured(const PlayOptions& options) {
    std::vector<std::string> names;
    if (options.frames)
        names.emplace_back("--frames");
    if (!options.screenshot.empty())
        names.emplace_back("--screenshot");
    if (!options.record.empty())
        names.emplace_back("--record");
    if (!options.pictures.empty())
        names.emplace_back("--picture");
    if (names.empty())
        return {};
    // The order matters: an explicit --headless is named as the reason even where the window front
    // end is not built either.
    const char* why = options.headless ? "--headless was given"
                      : WindowBuilt()  ? "no display was found"
                                       : "this velmora was built without the window front end";
    return fmt::format("{} {} a window, and this run is headless: {}", fmt::join(names, " and "),
                       names.size() == 1 ? "needs" : "need", why);
}

// A script takes precedence over the autopilot. Null means that neither was asked for, which
// leaves a windowed run to the mouse; a headless run passes a default skill and so always gets a
// source.
std::shared_ptr<Engine::InputSource> PlayCommand::Steering(Engine::Runtime& runtime, Script script,
                                                           std::optional<float> skill, std::uint64_t seed) {
    if (script)
        return std::make_shared<Engine::ScriptedInput>(std::move(*script));
    if (skill)
        return std::make_shared<Autopilot>(runtime, *skill, seed);
    return nullptr;
}

// Null means the errors, from the check or from the opening, are already on err; both callers
// answer it with ContentError. The check comes first, so content that fails it is not opened.
std::unique_ptr<Quenwick::Velmora::GameRuntime>
PlayCommand::OpenGame(const PlayOptions& options, std::unique_ptr<Engine::AudioBackend> audio,
                      std::ostream& err) {
    if (ReportContentErrors(Quenwick::Velmora::GameRuntime::CheckContent(options.contentDirectory), err))
        return nullptr;
    Quenwick::Velmora::GameRuntimeOptions gameOptions;
    gameOptions.contentDirectory = options.contentDirectory;
    gameOptions.dataDirectory = options.dataDirectory;
    gameOptions.seed = options.seed;
    gameOptions.culture = Engine::Culture::FromEnvironment();
    gameOptions.logSink = std::make_shared<StreamLogSink>(err);
    gameOptions.audio = std::move(audio);
    auto game = Quenwick::Velmora::GameRuntime::Open(std::move(gameOptions));
    if (ReportContentErrors(game.errors, err))
        return nullptr;
    return std::move(game.value);
}

// The driver watches the window's run as it watches a headless one: it prints the events, stops
// after the asked-for levels and, unless the mouse steers, answers the end screens.
int PlayCommand::PlayWindowed(const PlayOptions& options, const WindowModule& frontEnd, Script script,
                              std::ostream& out, std::ostream& err) {
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game =
        OpenGame(options, frontEnd.makeAudio(options.verbose), err);
    if (game == nullptr)
        return ContentError;
    WindowOptions window;
    window.steering = Steering(game->runtime(), std::move(script), options.skill, options.seed);
    window.screenshotFile = options.screenshot;
    window.verbose = options.verbose;
    EventPrinter printer(out, options.json ? EventPrinter::Format::Json : EventPrinter::Format::Text, false);
    const bool recorded = !options.record.empty();
    // The last setting leaves the end screens to the player, so it is true only when nothing else
    // steers and nothing is recorded. A recording without a script or autopilot therefore has its
    // end screens answered by the driver.
    HeadlessDriver driver(*game, printer,
                          {options.levels.value_or(0), false, window.steering == nullptr && !recorded});
    std::optional<WindowRecording> recording;
    if (recorded) {
        recording.emplace(*game, driver, options.record, options.seed);
        if (!recording->problem().empty()) {
            err << "velmora play: " << recording->problem() << '\n';
            return RunFailed;
        }
        // Comes before the callbacks and the recording size are filled in, so the assignments
        // below stand over anything it may have put in those fields.
        recording->Prepare(window);
    }
    // Shared by the two callbacks below, which capture it by reference; it has to outlive the play
    // call, as the driver does.
    int levelFrames = 0;
    // Frames spent booting are not counted, so --frames 60 means 60 frames after the boot however
    // long that took. The 60th makes 60 < 60 false and the answer turns false. AfterFrame stands
    // first in the condition so that the driver sees that last frame too.
    window.afterFrame = [&] {
        if (driver.phase() != HeadlessDriver::Phase::Booting)
            ++levelFrames;
        return driver.AfterFrame() && (!options.frames || levelFrames < *options.frames);
    };
    // Gives the file asked for at the current frame count, or an empty path when there is none. If
    // two pictures name the same frame, the first one is used.
    window.pictureFile = [&] {
        for (const PlayOptions::Picture& picture : options.pictures)
            if (picture.frame == levelFrames)
                return picture.file;
        return std::filesystem::path();
    };
    if (options.frames) {
        // A recording: the same size and the same frames on every machine, however long loading takes.
        window.width = WindowOptions::RecordingWidth;
        window.height = WindowOptions::RecordingHeight;
        window.frameSeconds = [&driver] { return driver.NextFrameSeconds(); };
    }
    // Loaded only now that the driver, the steering and the callbacks are set up, so that none of
    // them misses the start.
    game->LoadBootScene();
    int status = frontEnd.play(*game, window);
    printer.Finish();
    // The recording is closed whatever play returned, and may replace the status.
    if (recording)
        status = recording->Finish(status, err);
    // A failure of the front end or the recording goes first; the driver's problem decides only
    // when the status is still Complete.
    return status != Complete ? status : Finish(driver.problem(), err);
}

int PlayCommand::PlayHeadless(const PlayOptions& options, Script script, std::ostream& out, std::ostream& err,
                              bool terminal) {
    // No audio backend is passed, as no front end is there to make one.
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game = OpenGame(options, nullptr, err);
    if (game == nullptr)
        return ContentError;
    // Unlike in a window, no --skill means the autopilot plays at full skill, 1.0, since nobody is
    // there to steer.
    game->runtime().input().SetSource(
        Steering(game->runtime(), std::move(script), options.skill.value_or(1.0f), options.seed));

    EventPrinter printer(out, options.json ? EventPrinter::Format::Json : EventPrinter::Format::Text,
                         terminal);
    std::string problem;
    {
        // The block ends the driver before the printer finishes, so the problem is kept in a
        // string outside it. Three levels are asked for unless --levels says otherwise.
        HeadlessDriver driver(*game, printer, {options.levels.value_or(3), options.realtime, false});
        problem = driver.Run();
    }
    printer.Finish();
    return Finish(problem, err);
}

} // namespace Velmora::App
