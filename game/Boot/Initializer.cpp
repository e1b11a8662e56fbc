// The boot loader's start-up steps and its load routine, which runs one step per frame while the
// engine reads the level scene in the background.
#include "game/Boot/Initializer.h"

#include "engine/content/SceneLoadOperation.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/Events/AnalyticsInitialize.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>

namespace Quenwick::Velmora {

namespace {

constexpr int TargetFrameRate = 60;
// The scene loader holds a load at this progress until its activation is allowed.
constexpr float ActivationProgress = 0.9f;

Engine::SettingsStore& Store() {
    return Engine::Runtime::Current().GetService<Engine::SettingsStore>();
}

// The nearest whole percentage, halves to even (the default rounding mode).
int Percent(float progress) {
    return static_cast<int>(std::nearbyint(progress * 100.0f));
}

} // namespace

void Initializer::Describe(Engine::TypeBuilder<Initializer>& type) {
    type.Name("Initializer")
        .Field("progressText", &Initializer::progressText, Engine::Required)
        .Field("progressSliderImage", &Initializer::progressSliderImage, Engine::Required);
}

std::string Initializer::GameVersion() {
    return Store().GetString(GameVersionKey, "");
}

void Initializer::ShowProgress(float progress) {
    if (progress >= ActivationProgress) {
        progressSliderImage->SetFillAmount(1.0f);
        progressText->SetText("100%");
        return;
    }
    progressSliderImage->SetFillAmount(progress);
    progressText->SetText(fmt::format("{}%", Percent(progress)));
}

void Initializer::OnCreate() {
    InitializeScreen();
    AnalyticsInitialize::Initialize();
}

void Initializer::OnStart() {
    LoadScene();
    RecordGameVersion();
}

void Initializer::SetGameVersion(std::string_view version) {
    Store().SetString(GameVersionKey, version);
}

void Initializer::InitializeScreen() {
    time().SetTargetFrameRate(TargetFrameRate);
}

void Initializer::LoadScene() {
    StartRoutine(StartLoadProgress());
}

Engine::Routine Initializer::StartLoadProgress() {
    co_await Engine::NextFrame{};
    // An index outside the list is folded into it by the list's own read rule.
    const std::string levelName = LevelSystem::LevelList::Instance().GetCurrentLevelName();
    StoreFoldedLevelIndex();
    const std::shared_ptr<Engine::SceneLoadOperation> operation =
        Engine::SceneManager::Of(runtime()).LoadSceneAsync(levelName);
    if (operation == nullptr) {
        ShowLoadError(levelName, "it is not in the build");
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    while (!operation->isDone()) {
        const float progress = operation->progress();
        ShowProgress(progress);
        if (progress >= ActivationProgress)
            operation->SetAllowSceneActivation(true);
        co_await Engine::NextFrame{};
    }
    // A load that succeeded has replaced this scene and ended the routine with it.
    if (!operation->errors().empty())
        ShowLoadError(levelName, operation->errors().front());
}

void Initializer::StoreFoldedLevelIndex() {
    LevelSystem::LevelList& list = LevelSystem::LevelList::Instance();
    const int played = list.GetCurrentLevelIndex();
    if (list.Index() != played)
        list.SetIndex(played);
}

void Initializer::RecordGameVersion() {
    const std::string& version = time().applicationVersion();
    if (GameVersion() != version)
        SetGameVersion(version);
}

void Initializer::ShowLoadError(const std::string& levelName, const std::string& reason) {
    const std::string error = fmt::format("Cannot load level scene \"{}\": {}", levelName, reason);
    log().Error(error);
    progressText->SetText(error);
}

} // namespace Quenwick::Velmora
