// Loading a scene of 5,000 objects with three components each, through the scene manager as the
// game does (read, parse, build, activate, OnCreate): milliseconds per 1,000 objects, and how far
// the peak resident memory rises above what the process held before its first load.
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <string>

namespace {

constexpr int Groups = 50;
constexpr int ObjectsPerGroup = 100;
// A double, so that the division by 1000 in the benchmark's counter keeps its fraction; 50 groups
// of 100 give 5,000.
constexpr double Objects = Groups * ObjectsPerGroup;

// None of the three component types overrides a hook, so the timed frame runs no per-object work
// of theirs. The type and field names given in each Describe are the strings Components() writes,
// so a rename has to be made in both places.
class Mover : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Mover>& type) {
        type.Name("Mover").Field("speed", &Mover::speed_).Field("direction", &Mover::direction_);
    }

private:
    float speed_ = 0.0f;
    Engine::Vector3 direction_{0.0f};
};

// Adds an array field to the mix, so that loading also has to fill a container in each object.
class Spinner : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Spinner>& type) {
        type.Name("Spinner")
            .Field("axis", &Spinner::axis_)
            .Field("rate", &Spinner::rate_)
            .Field("steps", &Spinner::steps_);
    }

private:
    Engine::Vector3 axis_{0.0f};
    float rate_ = 0.0f;
    std::vector<int> steps_;
};

class Tagger : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Tagger>& type) {
        type.Name("Tagger")
            .Field("tag", &Tagger::tag_)
            .Field("score", &Tagger::score_)
            .Field("group", &Tagger::group_);
    }

private:
    std::string tag_;
    int score_ = 0;
    // Written in the scene as the name of the group's root; the root's own Tagger names itself.
    Engine::Ref<Engine::GameObject> group_;
};

// The index varies the values from object to object: speed runs from 1.5 to 7.5, so index 10 gives
// 1.5 + 3 = 4.5.
nlohmann::json Components(int index, const std::string& group) {
    return nlohmann::json::array({
        {{"type", "Mover"}, {"fields", {{"speed", 1.5 + index % 7}, {"direction", {0, 0, 1}}}}},
        {{"type", "Spinner"}, {"fields", {{"axis", {0, 1, 0}}, {"rate", 90}, {"steps", {1, 2, 3}}}}},
        {{"type", "Tagger"},
         {"fields", {{"tag", "Obstacle"}, {"score", index}, {"group", {{"object", group}}}}}},
    });
}

// 50 groups of one root and 99 children: 5,000 objects, each with three components.
nlohmann::json BigScene() {
    nlohmann::json roots = nlohmann::json::array();
    for (int g = 0; g < Groups; ++g) {
        const std::string name = "Group" + std::to_string(g);
        nlohmann::json children = nlohmann::json::array();
        // Starts at 1 because the root is the group's first object and takes index 0. Item names
        // repeat from group to group, while the group names that references use are unique.
        for (int c = 1; c < ObjectsPerGroup; ++c)
            children.push_back({{"name", "Item" + std::to_string(c)},
                                {"position", {c, 0, g}},
                                {"rotation", {0, c % 360, 0}},
                                {"components", Components(c, name)}});
        roots.push_back(
            {{"name", name}, {"layer", g % 32}, {"components", Components(0, name)}, {"children", children}});
    }
    return {{"objects", roots}};
}

std::filesystem::path WriteContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so the string holds the real directory
    // name afterwards. On failure the path returned is empty.
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the content root is opened.
    std::ofstream(root / "build.json") << R"({"scenes": ["Scenes/Empty.json", "Scenes/Big.json"]})";
    std::ofstream(root / "Scenes/Empty.json") << R"({"objects": []})";
    std::ofstream(root / "Scenes/Big.json") << BigScene().dump(2);
    return root;
}

// A line of /proc/self/status, in megabytes ("VmHWM" is the peak resident size, "VmRSS" the current).
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0.0;
}

// Lowers the kernel's peak mark to the current resident size; otherwise the peak could still be
// that of building the scene's JSON.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Resident memory before anything was loaded, taken once: later runs reuse what the first one freed.
double ResidentBeforeLoading() {
    static const double resident = [] {
        // Gives freed heap pages back to the system first, so that what is left over from writing
        // the content does not raise the baseline.
        malloc_trim(0);
        return StatusMegabytes("VmRSS");
    }();
    return resident;
}

void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    const std::filesystem::path root = WriteContent();
    Engine::Runtime runtime;
    runtime.types().Register<Mover>();
    runtime.types().Register<Spinner>();
    runtime.types().Register<Tagger>();
    auto opened = Engine::ContentRoot::Open(root);
    if (!opened.ok()) {
        state.SkipWithError(opened.errors.front().c_str());
        return;
    }
    Engine::ContentRoot::Install(runtime, std::move(opened.value));
    Engine::Resources::Install(runtime);
    Engine::SceneManager& scenes = Engine::SceneManager::Install(runtime);

    const double residentBefore = ResidentBeforeLoading();
    ResetPeakMemory();
    std::chrono::duration<double, std::milli> loading{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scenes.LoadScene("Big");
        // Inside the timed span, so whatever part of the load runs during the frame is counted
        // too.
        runtime.Frame(1.0f / 60.0f);
        loading += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        if (runtime.activeScene().rootCount() != Groups)
            state.SkipWithError("the scene did not load");
        // Swaps the big scene out while the timing is paused, so that the next iteration does not
        // start with it still in place.
        scenes.LoadScene("Empty");
        runtime.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    // With 10 iterations taking 200 ms in total, a load takes 20 ms, and 20 / 5 gives 4 ms per
    // 1,000 objects.
    state.counters["ms_per_1000_objects"] = loading.count() / iterations / (Objects / 1000.0);
    // A high-water mark over all iterations, hence not divided by their number.
    state.counters["peak_MB_for_the_load"] = StatusMegabytes("VmHWM") - residentBefore;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
