#include "app/PlayCommand.h"

#include "app/Autopilot.h"
#include "app/EventPrinter.h"
#include "app/ExitStatus.h"
#include "app/HeadlessDriver.h"
#include "app/InputScript.h"
#include "app/StreamLogSink.h"
#include "engine/core/ScriptedInput.h"
#include "game/GameRuntime.h"

#ifdef VELMORA_HAS_WINDOW
#include "app/window/PlayInWindow.h"
#endif

#include <fstream>
#include <memory>
#include <optional>

namespace Velmora::App {

namespace {

// The script's steps, or nothing after telling `err` what is wrong with it.
std::optional<std::vector<Engine::ScriptedInput::Step>> ReadScript(const std::filesystem::path& file,
                                                                   std::ostream& err) {
    std::ifstream text(file);
    if (!text) {
        err << "velmora: cannot read the input script " << file.string() << '\n';
        return std::nullopt;
    }
    InputScriptResult script = ParseInputScript(text);
    if (!script.error.empty()) {
        err << "velmora: " << file.string() << ": " << script.error << '\n';
        return std::nullopt;
    }
    return std::move(script.steps);
}

bool ReportContentErrors(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors)
        err << error << '\n';
    return !errors.empty();
}

} // namespace

int PlayCommand::Run(const PlayOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    if (options.window && !WindowBuilt()) {
        err << "velmora: --window: this velmora was built without the window front end "
               "(install the window packages: bash scripts/setup.sh)\n";
        return UsageError;
    }
    if (options.window || (!options.headless && WindowBuilt() && DisplayPresent()))
        return PlayWindowed(options, err);
    return PlayHeadless(options, out, err, terminal);
}

bool PlayCommand::WindowBuilt() {
#ifdef VELMORA_HAS_WINDOW
    return true;
#else
    return false;
#endif
}

bool PlayCommand::DisplayPresent() {
#ifdef VELMORA_HAS_WINDOW
    return DisplayAvailable();
#else
    return false;
#endif
}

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

int PlayCommand::PlayWindowed(const PlayOptions& options, std::ostream& err) {
#ifdef VELMORA_HAS_WINDOW
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game = OpenGame(options, MakeWindowAudio(), err);
    if (game == nullptr)
        return ContentError;
    game->LoadBootScene();
    WindowOptions window;
    window.frames = options.frames;
    window.screenshotFile = options.screenshot;
    return PlayInWindow(*game, window);
#else
    (void)options;
    (void)err;
    return UsageError;
#endif
}

int PlayCommand::PlayHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err,
                              bool terminal) {
    std::optional<std::vector<Engine::ScriptedInput::Step>> script;
    if (!options.input.empty() && !(script = ReadScript(options.input, err)))
        return BadInputScript;
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game = OpenGame(options, nullptr, err);
    if (game == nullptr)
        return ContentError;
    Engine::Runtime& runtime = game->runtime();
    if (script)
        runtime.input().SetSource(std::make_shared<Engine::ScriptedInput>(std::move(*script)));
    else
        runtime.input().SetSource(std::make_shared<Autopilot>(runtime, options.skill, options.seed));

    EventPrinter printer(out, options.json ? EventPrinter::Format::Json : EventPrinter::Format::Text,
                         terminal);
    std::string problem;
    {
        HeadlessDriver driver(*game, printer, {options.levels, options.realtime});
        problem = driver.Run();
    }
    printer.Finish();
    if (!problem.empty()) {
        err << "velmora: the run could not complete: " << problem << '\n';
        return RunFailed;
    }
    return Complete;
}

} // namespace Velmora::App
