// WindowRecording: `velmora play --record FILE` in a window. The person steers with the mouse, whose
// steering is written to FILE as an input script with the seed and the replay command in its comments
// (InputRecorder), while the window runs as a headless run does: the headless driver's frames, paced
// to the clock, and its answers to the end screens. So `velmora play --headless --input FILE --seed N
// --levels L`, from the same stored progress, prints the same event record byte for byte.
#pragma once

#include "app/HeadlessDriver.h"
#include "app/window/WindowOptions.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

class WindowRecording {
public:
    // Opens `file` for the script of the run of `game`, seeded `seed`, that `driver` follows and does
    // not leave to a person to answer; problem() says when the file cannot be written. `game`,
    // `driver` and the recording must outlive the window.
    WindowRecording(Quenwick::Velmora::GameRuntime& game, HeadlessDriver& driver,
                    const std::filesystem::path& file, std::uint64_t seed);

    // Empty while the recording can go on; otherwise what is wrong.
    const std::string& problem() const { return problem_; }
    // Makes `window` record the mouse and run the driver's frames at the real pace.
    void Prepare(WindowOptions& window);
    // Ends the script with how to replay it, once the window has closed with `windowStatus`; returns
    // that status, or RunFailed after telling `err` that the script could not be written.
    int Finish(int windowStatus, std::ostream& err);

    static std::string ReplayCommand(const std::filesystem::path& file, std::uint64_t seed, int levels);

private:
    Quenwick::Velmora::GameRuntime& game_;
    HeadlessDriver& driver_;
    std::filesystem::path file_;
    std::uint64_t seed_;
    std::ofstream script_;
    std::string problem_;
};

} // namespace Velmora::App
