/*
 * Assembles a playable game in a fixed order: content root, log sink, types, services, physics
 * settings and finally audio. Everything is installed on the one runtime_, and later steps fetch
 * what earlier ones put there, so the order of the calls matters. A failure in the content root or
 * the physics settings ends the opening with a null game and the error texts. The content check
 * reuses the same opening, after the engine's own check on a separate runtime.
 */
#include "game/GameRuntime.h"

#include "engine/analytics/AnalyticsServices.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SettingsSection.h"
#include "engine/core/CoreTypes.h"
#include "engine/ik/IkTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/settings/SettingsStore.h"
#include "engine/spline/SplineTypes.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

#include <algorithm>

namespace Quenwick::Velmora {

Engine::LoadResult<std::unique_ptr<GameRuntime>> GameRuntime::Open(GameRuntimeOptions options) {
    Engine::LoadResult<std::unique_ptr<Engine::ContentRoot>> root =
        Engine::ContentRoot::Open(options.contentDirectory);
    if (!root.ok())
        return {nullptr, std::move(root.errors)};
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<GameRuntime> game(new GameRuntime());
    if (options.logSink)
        game->runtime_.log().AddSink(options.logSink);
    RegisterAllTypes(game->runtime_.types());
    Engine::ContentRoot::Install(game->runtime_, std::move(root.value));
    // Takes the options by reference because a settings backend is moved out of them; they cannot
    // be used to open a second game.
    game->InstallServices(options);
    // Has to follow the content root and the services: it reads the settings through ContentRoot
    // and Resources and applies them to Physics.
    if (std::vector<std::string> errors = game->ConfigurePhysics(); !errors.empty())
        return {nullptr, std::move(errors)};
    if (!options.audio)
        options.audio = std::make_unique<Engine::RecordingAudioBackend>();
    Engine::Audio::Install(game->runtime_, std::move(options.audio));
    return {std::move(game), {}};
}

// Works on whichever registry it is given, so that an opened game and the content check know the
// same types.
void GameRuntime::RegisterAllTypes(Engine::TypeRegistry& types) {
    Engine::RegisterCoreTypes(types);
    Engine::RegisterContentTypes(types);
    Engine::RegisterPhysicsTypes(types);
    Engine::RegisterAnimationTypes(types);
    Engine::RegisterAudioTypes(types);
    Engine::RegisterParticleTypes(types);
    Engine::RegisterUiTypes(types);
    Engine::RegisterSplineTypes(types);
    Engine::RegisterIkTypes(types);
    RegisterGameTypes(types);
}

std::vector<std::string> GameRuntime::CheckContent(const std::filesystem::path& directory) {
    Engine::Runtime runtime;
    RegisterAllTypes(runtime.types());
    std::vector<std::string> errors = Engine::CheckContent(runtime, directory);
    GameRuntimeOptions options;
    // Only the directory is set, so this trial opening keeps settings and analytics in memory and
    // uses the recording audio backend. Problems that both passes find are listed once, matched by
    // their exact text.
    options.contentDirectory = directory;
    // Opening adds what the engine's check does not read: the project settings.
    for (std::string& error : Open(std::move(options)).errors)
        if (std::find(errors.begin(), errors.end(), error) == errors.end())
            errors.push_back(std::move(error));
    return errors;
}

Engine::SceneManager& GameRuntime::scenes() {
    return Engine::SceneManager::Of(runtime_);
}

void GameRuntime::LoadBootScene() {
    scenes().LoadScene(0);
}

void GameRuntime::InstallServices(GameRuntimeOptions& options) {
    // Seeded before the other services are installed, so numbers drawn from then on follow from
    // options.seed.
    runtime_.random().Seed(options.seed);
    Engine::Culture::Install(runtime_, options.culture);
    InstallStorage(options);
    Engine::TweenEngine::Install(runtime_);
    Engine::Physics::Install(runtime_);
    Engine::Resources::Install(runtime_);
    Engine::SceneManager::Install(runtime_);
}

std::vector<std::string> GameRuntime::ConfigurePhysics() {
    Engine::LoadResult<Engine::PhysicsSettings> settings =
        Engine::ReadSettingsSection<Engine::PhysicsSettings>(Engine::ContentRoot::Of(runtime_),
                                                             Engine::Resources::Of(runtime_), "physics");
    if (!settings.ok())
        return std::move(settings.errors);
    // Here a value means failure. The text gets the build file's name and the section in front, so
    // that whoever edits the content knows where to look.
    if (std::optional<std::string> error = Engine::Physics::Of(runtime_).Configure(settings.value))
        return {std::string(Engine::ContentRoot::BuildFile) + " settings \"physics\": " + *error};
    return {};
}

void GameRuntime::InstallStorage(GameRuntimeOptions& options) {
    const std::filesystem::path& dataDirectory = options.dataDirectory;
    // Settings and analytics are chosen separately, each preferring the platform's own object,
    // then memory when the directory is empty, then the directory. With a backend set, no sink and
    // an empty directory, settings go to the backend while analytics are recorded in memory.
    if (options.settingsBackend)
        runtime_.AddService(std::make_unique<Engine::SettingsStore>(std::move(options.settingsBackend)));
    else if (dataDirectory.empty())
        runtime_.AddService(Engine::SettingsStore::InMemory());
    else
        runtime_.AddService(Engine::SettingsStore::Open(dataDirectory, runtime_.log()));
    if (options.analyticsSink)
        Engine::InstallSinkAnalytics(runtime_, options.analyticsSink);
    else if (dataDirectory.empty())
        Engine::InstallRecordingAnalytics(runtime_);
    else
        Engine::InstallJsonLinesAnalytics(runtime_, dataDirectory);
}

} // namespace Quenwick::Velmora
