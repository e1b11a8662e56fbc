// The page's program: reads its options from the address, opens the game over the packed content
// with the browser's storage and sound, and hands the page to the front end's animation-frame loop.
// The page then lives as long as the browser's tab; main returns at once, leaving it running.
#include "app/Autopilot.h"
#include "app/web/BrowserAnalyticsSink.h"
#include "app/web/BrowserSettingsBackend.h"
#include "app/web/PageOptions.h"
#include "app/web/WebAudioBackend.h"
#include "app/web/WebFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/settings/MemorySettingsBackend.h"
#include "game/GameRuntime.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// Where the build packs the content in the page's file system.
constexpr const char* ContentDirectory = "/content";

// clang-format off
// The address's query, which the caller frees.
EM_JS(char*, PageQuery, (), {
    const query = window.location.search;
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// What went wrong, on the page where the game would be.
EM_JS(void, ShowFailure, (const char* reason), {
    const text = UTF8ToString(reason);
    console.error("velmora: " + text);
    const status = document.getElementById("status");
    if (status) {
        status.textContent = "The game cannot start: " + text;
        status.hidden = false;
    }
});

// The page's read-only state hook: window.velmora.state() is the front end's state as an object.
EM_JS(void, ExposeState, (void* frontEnd), {
    window.velmora = window.velmora || {};
    window.velmora.state = () => JSON.parse(UTF8ToString(_velmora_state(frontEnd)));
    const status = document.getElementById("status");
    if (status)
        status.hidden = true;
});
// clang-format on

// Everything the page keeps alive: the log of its storage, the game and the front end that plays it.
struct Page {
    Engine::Log storageLog;
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game;
    std::unique_ptr<Velmora::App::WebFrontEnd> frontEnd;
};

Velmora::App::PageOptions ReadOptions() {
    char* query = PageQuery();
    const Velmora::App::PageOptions options = Velmora::App::ReadPageOptions(query);
    std::free(query);
    return options;
}

// The page's storage, or memory where the browser keeps none (said in the log).
std::unique_ptr<Engine::SettingsBackend> OpenSettings(Engine::Log& log) {
    if (std::unique_ptr<Engine::SettingsBackend> backend = Velmora::App::BrowserSettingsBackend::Open(log))
        return backend;
    log.Error("settings: keeping settings in memory for this visit; progress will not be kept");
    return std::make_unique<Engine::MemorySettingsBackend>();
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_state(Velmora::App::WebFrontEnd* frontEnd) {
    return frontEnd->State();
}

int main() {
    const Velmora::App::PageOptions options = ReadOptions();
    auto page = std::make_unique<Page>();
    // Storage reports to the browser's console, as the game's own log does.
    auto console = std::make_shared<Engine::ConsoleSink>(Engine::LogLevel::Warning);
    page->storageLog.AddSink(console);

    auto audio = std::make_unique<Velmora::App::WebAudioBackend>();
    Velmora::App::WebAudioBackend& sound = *audio;
    Quenwick::Velmora::GameRuntimeOptions gameOptions;
    gameOptions.contentDirectory = ContentDirectory;
    gameOptions.seed = options.seed;
    gameOptions.audio = std::move(audio);
    gameOptions.logSink = console;
    gameOptions.settingsBackend = OpenSettings(page->storageLog);
    gameOptions.analyticsSink = std::make_shared<Velmora::App::BrowserAnalyticsSink>(page->storageLog);
    auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(gameOptions));
    if (!opened.ok()) {
        ShowFailure(opened.errors.front().c_str());
        return 1;
    }
    page->game = std::move(opened.value);
    Engine::Runtime& runtime = page->game->runtime();
    std::string error;
    page->frontEnd = Velmora::App::WebFrontEnd::Open(*page->game, sound, options, error);
    if (page->frontEnd == nullptr) {
        ShowFailure(error.c_str());
        return 1;
    }
    if (options.autopilot)
        runtime.input().SetSource(
            std::make_shared<Velmora::App::Autopilot>(runtime, options.skill, options.seed));
    page->game->LoadBootScene();
    ExposeState(page->frontEnd.get());
    page->frontEnd->Start();
    // The browser keeps calling the front end after main returns; the page is never freed.
    page.release();
    return 0;
}
