// Frame time of the window front end on every shipped level at 720 x 1280: the window's events, one
// game frame and the drawing of shapes, particles and widgets, presented without waiting for the
// display. Run with Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1, under
// xvfb-run -a -s "-screen 0 1280x1400x24" where there is no screen: xvfb-run's own screen is too
// short for the window) it is the frame time of a machine without a GPU, where the game must stay
// under 8 ms.
#include "app/window/WindowFrontEnd.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <string>

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

constexpr float Frame = 1.0f / 60.0f;
// Past the camera's intro, so the frames measured are frames of the run.
constexpr float Warmup = 3.5f;
constexpr float MaxBootSeconds = 15.0f;
constexpr int MeasuredFrames = 300;

// The game at `level` in a window, past the boot scene and the level's intro; null with the reason
// in `error` when it cannot be opened.
struct PlayingLevel {
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game;
    std::unique_ptr<Velmora::App::WindowFrontEnd> window;
};

PlayingLevel OpenLevel(const std::string& level, std::string& error) {
    Quenwick::Velmora::GameRuntimeOptions gameOptions;
    gameOptions.contentDirectory = VELMORA_CONTENT_DIR;
    auto game = Quenwick::Velmora::GameRuntime::Open(std::move(gameOptions));
    if (!game.ok()) {
        error = game.errors.front();
        return {};
    }
    PlayingLevel playing{std::move(game.value), nullptr};
    Velmora::App::WindowOptions options;
    options.vsync = false;
    options.width = Velmora::App::WindowOptions::RecordingWidth;
    options.height = Velmora::App::WindowOptions::RecordingHeight;
    playing.window = Velmora::App::WindowFrontEnd::Open(*playing.game, options, error);
    if (playing.window == nullptr)
        return {};
    // Through the boot scene, as a player comes in: it makes the sound manager that levels use.
    Engine::SceneManager& scenes = Engine::SceneManager::Of(playing.game->runtime());
    playing.game->LoadBootScene();
    for (float played = 0.0f; scenes.activeSceneName() != "Level1" && played < MaxBootSeconds;
         played += Frame)
        playing.window->Frame(Frame);
    if (scenes.LoadScene(level))
        for (float played = 0.0f; played < Warmup; played += Frame)
            playing.window->Frame(Frame);
    if (scenes.activeSceneName() != level) {
        error = "the level did not load";
        return {};
    }
    return playing;
}

void BM_WindowFrame(benchmark::State& state) {
    std::string error;
    const PlayingLevel playing = OpenLevel("Level" + std::to_string(state.range(0)), error);
    if (playing.window == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state)
        playing.window->Frame(Frame);
    // The renderer's own threads fill the pixels: their time, with the program thread's, a frame.
    state.counters["allThreadsMs"] =
        1e3 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["shapes"] = static_cast<double>(playing.window->contents().shapes().size());
    state.counters["widgets"] = static_cast<double>(playing.window->contents().widgets().size());
    // A display smaller than the window fits it in, and fewer pixels are drawn: the size shows it.
    const Engine::Vector2 drawn = playing.window->viewport().size();
    state.counters["width"] = drawn.x;
    state.counters["height"] = drawn.y;
}

// The same frames without the window's part, so the two together show what drawing costs.
void BM_GameFrameWithoutDrawing(benchmark::State& state) {
    std::string error;
    const PlayingLevel playing = OpenLevel("Level" + std::to_string(state.range(0)), error);
    if (playing.window == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        playing.game->runtime().Frame(Frame);
}

// Both over the same 5 s of play after the intro, so they measure the same frames of each level.
BENCHMARK(BM_WindowFrame)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(MeasuredFrames);
BENCHMARK(BM_GameFrameWithoutDrawing)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(MeasuredFrames);

} // namespace

BENCHMARK_MAIN();
