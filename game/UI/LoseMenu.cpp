// The lose screen's description for content.
#include "game/UI/LoseMenu.h"

void LoseMenu::Describe(Engine::TypeBuilder<LoseMenu>& type) {
    type.Name("LoseMenu");
}
