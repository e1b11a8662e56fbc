// Obstacle: a side obstacle that throws the runner off balance and pushes her sideways, away from
// its side of the track. The first collider to enter it uses it up, whatever that collider is.
#pragma once

#include "engine/core/Component.h"

namespace Quenwick::Velmora::Obstacles {

class Obstacle : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Obstacle>& type);

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    // What the obstacle does to the runner; runs at most once per obstacle.
    virtual void HitToPlayer();

    // Distance in world units along x that the runner is pushed.
    float playerMoveToSideAmount = 1.0f;
    bool isPlayerEntered = false;
};

} // namespace Quenwick::Velmora::Obstacles
