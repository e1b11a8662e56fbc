// LoseMenu: the lose screen, which the level manager creates from its template after a catch. Its
// buttons and labels come with the menus' own work.
#pragma once

#include "engine/core/Component.h"

class LoseMenu : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LoseMenu>& type);
};
