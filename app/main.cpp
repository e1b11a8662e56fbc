// The velmora program: parses the command line and runs `play` or `check`.
#include "app/CheckCommand.h"
#include "app/DefaultPaths.h"
#include "app/ExitStatus.h"
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <unistd.h>

namespace {

using namespace Velmora::App;

const std::string ContentHelp =
    "Content to play (default: the nearest content/ with a build.json beside the program or above it, "
    "which for a program built in the repository is the repository's content/; else ./content)";

void AddPlay(CLI::App& app, PlayOptions& play) {
    CLI::App* command = app.add_subcommand("play", "Play the game from its boot scene");
    CLI::Option* headless = command->add_flag(
        "--headless", play.headless, "Play in the terminal, without a window, even where one could open");
    command->add_flag("--window", play.window, "Play in a window even where no display was found")
        ->excludes(headless);
    command->add_option("--frames", play.frames, "Window: run this many frames, then stop (0: until Escape)")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--screenshot", play.screenshot,
                        "Window: write a PNG of the last frame to this file");
    command->add_option(
        "--input", play.input,
        "Input script: one event a line, 'TIME down X Y', 'TIME move X Y' or 'TIME up', TIME in "
        "seconds since the level's scene loaded, X Y in pixels of a 1080 x 1920 screen from its "
        "bottom-left corner, '#' starts a comment; it starts again at each level. Without it the "
        "autopilot plays; an empty file plays without touching the screen");
    command
        ->add_option("--levels", play.levels,
                     "Stop once this many levels have ended and their screen has been "
                     "answered; a retry counts as a level")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command->add_option("--seed", play.seed, "Seed of the game's and the autopilot's random generators")
        ->capture_default_str();
    command->add_option("--data-dir", play.dataDirectory,
                        "Where progress (settings.db) and analytics.jsonl are kept (default: "
                        "$XDG_DATA_HOME/velmora, else ~/.local/share/velmora)");
    command->add_option("--content", play.contentDirectory, ContentHelp);
    command->add_flag("--realtime", play.realtime,
                      "Pace the game to real time (default: as fast as possible)");
    command
        ->add_option("--skill", play.skill, "The autopilot's skill, from 0 (hopeless) to 1 (the best it can)")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    command->add_flag("--json", play.json, "Print the events as JSON lines, and nothing else");
}

void AddCheck(CLI::App& app, std::filesystem::path& content) {
    CLI::App* command = app.add_subcommand("check", "Check the content: every error on a line of its own");
    command->add_option("--content", content, ContentHelp);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Velmora: a runner game, played in a window or headless in a terminal", "velmora");
    app.require_subcommand(1);
    app.footer("Exit status: 0 run complete, 1 run could not complete, 2 usage error, 3 content error, "
               "4 bad input script.");
    PlayOptions play;
    std::filesystem::path checkContent;
    AddPlay(app, play);
    AddCheck(app, checkContent);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return UsageError;
    }
    if (app.got_subcommand("check"))
        return CheckCommand::Run(checkContent.empty() ? DefaultPaths::ContentDirectory() : checkContent,
                                 std::cout, std::cerr);
    if (play.contentDirectory.empty())
        play.contentDirectory = DefaultPaths::ContentDirectory();
    if (play.dataDirectory.empty())
        play.dataDirectory = DefaultPaths::DataDirectory();
    return PlayCommand::Run(play, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
}
