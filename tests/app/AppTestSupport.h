// Test support for the program's tests: the fixture and shipped content, a data directory of its own
// for each run, and a whole `velmora play` run, in-process or by the built program, with its output
// captured and its JSON event lines read back.
#pragma once

#include "app/PlayCommand.h"
#include "support/TemporaryFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace AppTest {

using nlohmann::json;

inline std::filesystem::path SourceDirectory() {
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

// Two short levels, a slalom of hazards on each: the runner must steer to win them, and a runner
// left alone is caught on each.
inline std::filesystem::path FixtureContent() {
    return SourceDirectory() / "tests/app/fixtures/short";
}

inline std::filesystem::path ShippedContent() {
    return SourceDirectory() / "content";
}

// The levels of the shipped level list.
inline int ShippedLevelCount() {
    std::ifstream list(ShippedContent() / "Resources/ScriptableObjects/LevelList.json");
    return static_cast<int>(json::parse(list)["fields"]["levels"].size());
}

using TestSupport::TemporaryFolder;

struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;

    // Every line of `out` read as JSON; a line that is not JSON fails the test.
    std::vector<json> Events() const {
        std::vector<json> events;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            json event = json::parse(line, nullptr, false);
            EXPECT_FALSE(event.is_discarded()) << "not a JSON line: " << line;
            events.push_back(std::move(event));
        }
        return events;
    }
    // The events named `name`, in order.
    std::vector<json> Events(const std::string& name) const {
        std::vector<json> found;
        for (json& event : Events())
            if (event["event"] == name)
                found.push_back(std::move(event));
        return found;
    }
};

// Options for a headless run of `content` on the data directory `data` that prints JSON events.
inline Velmora::App::PlayOptions JsonRun(const std::filesystem::path& content,
                                         const std::filesystem::path& data, int levels) {
    Velmora::App::PlayOptions options;
    options.headless = true;
    options.contentDirectory = content;
    options.dataDirectory = data;
    options.levels = levels;
    options.json = true;
    return options;
}

inline RunOutput Play(const Velmora::App::PlayOptions& options, bool terminal = false) {
    std::ostringstream out;
    std::ostringstream err;
    RunOutput result;
    result.status = Velmora::App::PlayCommand::Run(options, out, err, terminal);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// The built program, which sits in the same build tree as the test programs, in app/ beside tests/.
inline std::filesystem::path Program() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "velmora";
}

// Runs `program` with `arguments` (words for the shell); its exit status and standard output, and its
// standard error apart, kept meanwhile in `directory`.
inline RunOutput RunProgram(const std::string& arguments, const TemporaryFolder& directory,
                            const std::filesystem::path& program = Program()) {
    const std::filesystem::path errors = directory.path() / "stderr.txt";
    const std::string command = program.string() + " " + arguments + " 2>" + errors.string();
    RunOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errors);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
}

// An input script that never touches the screen.
inline std::filesystem::path NoInput(const TemporaryFolder& directory) {
    const std::filesystem::path script = directory.path() / "no-input.txt";
    std::ofstream(script) << "# hands off\n";
    return script;
}

} // namespace AppTest
