// AI: a simple runner that runs straight ahead at a fixed speed from its creation on. It is
// switchable: an activator that the runner sets off either refreshes its animation speed or
// removes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/IActivatable.h"

namespace Engine {
class Animator;
} // namespace Engine

namespace Quenwick::Velmora::AI {

class AI : public Engine::Component, public Core::IActivatable {
public:
    // True: its animator's "Speed" is refreshed from its speed; false: its object is destroyed
    // (deferred, so safe during trigger delivery). `other` is not used.
    void Activate(bool active, Engine::Collider& other) override;

    static void Describe(Engine::TypeBuilder<AI>& type);

    void OnFrame() override;

protected:
    // Refreshes the animator's "Speed" from the speed; for the kinds of runner derived from this one.
    void Initialize();
    // The designer fields, shared with the kinds of runner derived from this one.
    template <typename T>
    static void DescribeFields(Engine::TypeBuilder<T>& type);

private:
    static const int AnimatorSpeedId;

    void Run();
    void UpdateAnimationSpeed();

    // Units per second along world forward.
    float speed = 10.0f;
    Engine::Ref<Engine::Animator> animator;
};

template <typename T>
void AI::DescribeFields(Engine::TypeBuilder<T>& type) {
    type.Field("speed", static_cast<float T::*>(&AI::speed))
        .Field("animator", static_cast<Engine::Ref<Engine::Animator> T::*>(&AI::animator), Engine::Required);
}

} // namespace Quenwick::Velmora::AI
