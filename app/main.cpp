// The velmora program: reads the command line and runs `play`, `check`, `map` or `balance`.
#include "app/BalanceCommand.h"
#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/DefaultPaths.h"
#include "app/MapCommand.h"
#include "app/PlayCommand.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace {

// Standard output is a terminal that redraws a line in place; a "dumb" one (an editor's shell
// buffer, say) shows the escape codes instead, so it gets the plain lines that a file gets.
bool TerminalRedrawsInPlace() {
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) == 1 && (term == nullptr || std::string_view(term) != "dumb");
}

} // namespace

int main(int argc, char** argv) {
    using namespace Velmora::App;
    Command command =
        CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (command.kind == Command::Kind::Exit)
        return command.exitStatus;
    if (command.kind == Command::Kind::Check)
        return CheckCommand::Run(command.checkContent.empty() ? DefaultPaths::ContentDirectory()
                                                              : command.checkContent,
                                 std::cout, std::cerr);
    if (command.kind == Command::Kind::Map) {
        MapOptions& map = command.map;
        if (map.contentDirectory.empty())
            map.contentDirectory = DefaultPaths::ContentDirectory();
        return MapCommand::Run(map, std::cout, std::cerr);
    }
    if (command.kind == Command::Kind::Balance) {
        BalanceOptions& balance = command.balance;
        if (balance.contentDirectory.empty())
            balance.contentDirectory = DefaultPaths::ContentDirectory();
        return BalanceCommand::Run(balance, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    }
    PlayOptions& play = command.play;
    if (play.contentDirectory.empty())
        play.contentDirectory = DefaultPaths::ContentDirectory();
    if (play.dataDirectory.empty())
        play.dataDirectory = DefaultPaths::DataDirectory();
    return PlayCommand::Run(play, std::cout, std::cerr, TerminalRedrawsInPlace());
}
