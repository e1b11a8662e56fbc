// The run HUD's labels and bars, refreshed every frame from the runner and on each progress report.
#include "game/UI/MainMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Player/PlayerController.h"

#include <fmt/format.h>

namespace {

using Quenwick::Velmora::Player::PlayerController;

// The speed of the lowest stage, where the speed bar starts.
constexpr float LowestSpeed = static_cast<float>(PlayerController::SpeedStage::Low);

} // namespace

void MainMenu::Describe(Engine::TypeBuilder<MainMenu>& type) {
    type.Name("MainMenu")
        .Field("moveSpeed", &MainMenu::moveSpeed, Engine::Required)
        .Field("levelText", &MainMenu::levelText, Engine::Required)
        .Field("speedBarPointer", &MainMenu::speedBarPointer, Engine::Required)
        .Field("progressBar", &MainMenu::progressBar, Engine::Required)
        .Method("ResetGame", &MainMenu::ResetGame);
}

void MainMenu::ResetGame() {
    Engine::TweenEngine::Of(runtime()).KillAll(false);
    Engine::SceneManager& scenes = Engine::SceneManager::Of(runtime());
    scenes.LoadScene(scenes.activeSceneBuildIndex());
}

void MainMenu::OnStart() {
    player = FindObjectOfType<PlayerController>();
    player->OnprogressChanged += Engine::Delegate<float>::Bind<&MainMenu::OnProgressChanged>(this);
    levelText->SetText(fmt::format(
        "LEVEL {}", Quenwick::Velmora::LevelSystem::LevelList::Instance().GetCurrentLevelNumber()));
}

void MainMenu::OnFrame() {
    const float speed = player->Speed();
    // fmt writes the shortest text that reads back as the same float, with '.' whatever the device's
    // culture: 30 as "30", 37.5 as "37.5".
    moveSpeed->SetText(fmt::format("{}", speed));
    speedBarPointer->SetFillAmount((speed - LowestSpeed) / RangeOfSpeed);
}

void MainMenu::OnDestroyed() {
    // The runner may outlive the HUD; her event must not go on calling it.
    if (player)
        player->OnprogressChanged -= Engine::Delegate<float>::Bind<&MainMenu::OnProgressChanged>(this);
}

void MainMenu::OnProgressChanged(float progress) {
    progressBar->SetFillAmount(progress);
}
