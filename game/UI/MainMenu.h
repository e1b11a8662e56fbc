// MainMenu: the run HUD, the overlay that the level manager creates from its template when a level
// scene is created. Its widgets and their updates come with the menus' own work.
#pragma once

#include "engine/core/Component.h"

class MainMenu : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MainMenu>& type);
};
