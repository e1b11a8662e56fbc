// GameRuntime: the engine as the game needs it. One runtime with every engine service the game's
// components call, every engine and game type registered for content, the content root opened and
// the stored progress and analytics in the data directory. The program and the whole-game tests
// start the game through it, so both run exactly the same game.
#pragma once

#include "engine/analytics/AnalyticsSink.h"
#include "engine/audio/AudioBackend.h"
#include "engine/content/LoadResult.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsBackend.h"
#include "engine/ui/Culture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneManager;
class TypeRegistry;
} // namespace Engine

namespace Quenwick::Velmora {

struct GameRuntimeOptions {
    std::filesystem::path contentDirectory = "content";
    // Where the settings store and analytics.jsonl live; empty keeps both in memory, for tests.
    std::filesystem::path dataDirectory;
    // A platform's own storage in place of the data directory (the browser's): a backend set here
    // keeps the settings store's values, and a sink set here gets the analytics events.
    std::unique_ptr<Engine::SettingsBackend> settingsBackend;
    std::shared_ptr<Engine::AnalyticsSink> analyticsSink;
    std::uint64_t seed = 1;
    // Null plays into a recording backend, which keeps what was played and makes no sound.
    std::unique_ptr<Engine::AudioBackend> audio;
    Engine::Culture culture = Engine::Culture::Invariant();
    // Attached before anything is opened, so that what opening the storage logs reaches it too.
    std::shared_ptr<Engine::LogSink> logSink;
};

class GameRuntime {
public:
    // A runtime over the content at `options.contentDirectory`; null with the errors when the content
    // root, its build file or its project settings cannot be used.
    static Engine::LoadResult<std::unique_ptr<GameRuntime>> Open(GameRuntimeOptions options);
    // Every engine and game type that content may name.
    static void RegisterAllTypes(Engine::TypeRegistry& types);
    // Every error of the content at `directory`, one a line, its project settings included; empty
    // when it is sound.
    static std::vector<std::string> CheckContent(const std::filesystem::path& directory);

    Engine::Runtime& runtime() { return runtime_; }
    Engine::SceneManager& scenes();
    // Asks for the build's scene 0 at the end of the next frame.
    void LoadBootScene();

private:
    GameRuntime() = default;
    void InstallServices(GameRuntimeOptions& options);
    void InstallStorage(GameRuntimeOptions& options);
    // Applies build.json's "physics" settings; their errors, if any.
    std::vector<std::string> ConfigurePhysics();

    Engine::Runtime runtime_;
};

} // namespace Quenwick::Velmora
