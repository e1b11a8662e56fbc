// LoseMenu: the lose screen, which the level manager creates from its template after the chaser has
// caught the runner. It shows the stored coin balance, offers skipping to the next level at once and,
// after a second, a retry of the same level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class RichText;
class Text;
} // namespace Engine

class LoseMenu : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LoseMenu>& type);

    // Bound to the retry button: loads the active level again; the stored level index is untouched.
    void Retry();
    void DestroyMenu();

    void OnCreate() override;
    void OnStart() override;

private:
    void OnSkipLevelButtonClick();
    // Advances the stored level index and loads that level, as a win does.
    void SkipLevel();

    Engine::Ref<Engine::RichText> scoreText;
    Engine::Ref<Engine::GameObject> retryButton;
    Engine::Ref<Engine::Button> skipButton;
    // Part of the screen's layout; the menu leaves it as designed.
    Engine::Ref<Engine::Text> networkErrorText;
};
