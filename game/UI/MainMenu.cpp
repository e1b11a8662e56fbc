// The run HUD's description for content.
#include "game/UI/MainMenu.h"

void MainMenu::Describe(Engine::TypeBuilder<MainMenu>& type) {
    type.Name("MainMenu");
}
