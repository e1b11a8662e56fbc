/*
 * Turns a window session into an input script that a headless run can replay. The constructor
 * opens the script and writes its heading, Prepare hooks the recorder and the driver's frame
 * lengths into the window, and Finish appends the replay command. All of them share one stream, so
 * Finish must come last.
 */
#include "app/WindowRecording.h"

#include "app/ExitStatus.h"
#include "app/InputRecorder.h"
#include "game/GameRuntime.h"

#include <algorithm>
#include <fmt/format.h>

namespace Velmora::App {

WindowRecording::WindowRecording(Quenwick::Velmora::GameRuntime& game, HeadlessDriver& driver,
                                 const std::filesystem::path& file, std::uint64_t seed)
    : game_(game), driver_(driver), file_(file), seed_(seed), script_(file) {
    if (!script_) {
        problem_ = fmt::format("cannot write the recording {}", file.string());
        return;
    }
    script_ << fmt::format("# velmora recording, seed {}. A part for each scene as it loaded, its times in "
                           "seconds since then.\n",
                           seed);
}

void WindowRecording::Prepare(WindowOptions& window) {
    window.recordPointer = [this](std::shared_ptr<Engine::InputSource> pointer) {
        return std::make_shared<InputRecorder>(std::move(pointer), game_.runtime(), script_);
    };
    window.frameSeconds = [this] { return driver_.NextFrameSeconds(); };
    window.paced = true;
}

int WindowRecording::Finish(int windowStatus, std::ostream& err) {
    const int levels = driver_.levelsPlayed();
    script_ << fmt::format(
        "# {} level{} recorded. Replay, from the stored progress this run started from:\n#   {}\n", levels,
        levels == 1 ? "" : "s", ReplayCommand(file_, seed_, levels));
    // Flushed before the check so that buffered text has met the disk; a stream's failure
    // persists, so this one check also catches writes that failed during play.
    script_.flush();
    if (!script_) {
        err << "velmora play: cannot write the recording " << file_.string() << '\n';
        return RunFailed;
    }
    return windowStatus;
}

std::string WindowRecording::ReplayCommand(const std::filesystem::path& file, std::uint64_t seed,
                                           int levels) {
    // A count of 0 still gives --levels 1, though the comment Finish writes says 0 levels.
    return fmt::format("velmora play --headless --input {} --seed {} --levels {}", file.string(), seed,
                       std::max(levels, 1));
}

} // namespace Velmora::App
