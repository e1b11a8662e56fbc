// WaterSplasher: a figure beside the track that throws water at the runner as she passes. Her entry
// into one of its child trigger volumes starts the splash animation, paced to her speed; the water
// reaches her when the animation says so, through the Splash component on the animated body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/IChildTriggerHandler.h"

#include <string>

namespace Engine {
class Animator;
} // namespace Engine

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

namespace Quenwick::Velmora::Obstacles {

class WaterSplasher : public Engine::Component, public Core::ChildTrigger::IChildTriggerHandler {
public:
    static void Describe(Engine::TypeBuilder<WaterSplasher>& type);

    // The water reaches the runner wherever she is by now, and the splasher is ready for her next
    // entry. Called from the splash clip's event.
    void Splash();

    // Starts a splash on a runner entry unless one is under way; the volume's tag is not read.
    void OnChildTriggerEnterHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                    const std::string& customParameter) override;
    void OnChildTriggerExitHandler(Core::ChildTrigger::ChildTrigger& sender, Engine::Collider& other,
                                   const std::string& customParameter) override;

    void OnStart() override;

private:
    void PlaySplashAnimation();
    // The runner's speed scaled to the pace the splash clip is made for.
    float CalculateSplashSpeed() const;

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Player::PlayerController> player;
    bool isSplashing = false;
};

} // namespace Quenwick::Velmora::Obstacles
