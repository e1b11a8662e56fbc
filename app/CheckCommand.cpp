/*
 * Runs the game's own content check, prints the errors it returns, then a verdict with their
 * count, and lets an empty list alone decide that the status is Complete.
 */
#include "app/CheckCommand.h"

#include "app/ExitStatus.h"
#include "app/PrintableText.h"
#include "game/GameRuntime.h"

namespace Velmora::App {

int CheckCommand::Run(const std::filesystem::path& contentDirectory, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> errors = Quenwick::Velmora::GameRuntime::CheckContent(contentDirectory);
    PrintLines(errors, err);
    if (!errors.empty()) {
        out << contentDirectory.string() << ": " << errors.size()
            << (errors.size() == 1 ? " error" : " errors") << '\n';
        return ContentError;
    }
    out << contentDirectory.string() << ": no errors\n";
    return Complete;
}

} // namespace Velmora::App
