#include "app/PlayCommand.h"

#include "app/Autopilot.h"
#include "app/EventPrinter.h"
#include "app/ExitStatus.h"
#include "app/HeadlessDriver.h"
#include "app/InputScript.h"
#include "app/StreamLogSink.h"
#include "engine/core/ScriptedInput.h"
#include "game/GameRuntime.h"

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
    // The one place where the window front end will be chosen, when a display is present and
    // --headless was not given. Until it exists every run is headless.
    return PlayHeadless(options, out, err, terminal);
}

int PlayCommand::PlayHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err,
                              bool terminal) {
    std::optional<std::vector<Engine::ScriptedInput::Step>> script;
    if (!options.input.empty() && !(script = ReadScript(options.input, err)))
        return BadInputScript;
    if (ReportContentErrors(Quenwick::Velmora::GameRuntime::CheckContent(options.contentDirectory), err))
        return ContentError;

    Quenwick::Velmora::GameRuntimeOptions gameOptions;
    gameOptions.contentDirectory = options.contentDirectory;
    gameOptions.dataDirectory = options.dataDirectory;
    gameOptions.seed = options.seed;
    gameOptions.culture = Engine::Culture::FromEnvironment();
    gameOptions.logSink = std::make_shared<StreamLogSink>(err);
    auto game = Quenwick::Velmora::GameRuntime::Open(std::move(gameOptions));
    if (ReportContentErrors(game.errors, err) || game.value == nullptr)
        return ContentError;
    Engine::Runtime& runtime = game.value->runtime();
    if (script)
        runtime.input().SetSource(std::make_shared<Engine::ScriptedInput>(std::move(*script)));
    else
        runtime.input().SetSource(std::make_shared<Autopilot>(runtime, options.skill, options.seed));

    EventPrinter printer(out, options.json ? EventPrinter::Format::Json : EventPrinter::Format::Text,
                         terminal);
    std::string problem;
    {
        HeadlessDriver driver(*game.value, printer, {options.levels, options.realtime});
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
