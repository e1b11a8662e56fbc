// MainMenu: the run HUD, the overlay that the level manager creates from its template when a level
// scene is created. It shows the level number, the runner's speed as a number and on a speed bar,
// and her progress towards the finish line; it finds the runner by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Image;
class RichText;
class Text;
} // namespace Engine

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

class MainMenu : public Engine::Component {
public:
    // Units per second that the speed bar spans, from the lowest speed stage up.
    static constexpr float RangeOfSpeed = 30.0f;

    static void Describe(Engine::TypeBuilder<MainMenu>& type);

    // Restarts the current level: running tweens are killed, not completed, so none of them acts
    // on the level that is being left; then the active scene loads again by its build index.
    void ResetGame();

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnProgressChanged(float progress);

    Engine::Ref<Engine::Text> moveSpeed;
    Engine::Ref<Engine::RichText> levelText;
    Engine::Ref<Quenwick::Velmora::Player::PlayerController> player;
    Engine::Ref<Engine::Image> speedBarPointer;
    Engine::Ref<Engine::Image> progressBar;
};
