// Mud: a patch on the track that trips the runner from behind without pushing her sideways.
#pragma once

#include "game/Obstacles/Obstacle.h"

namespace Quenwick::Velmora::Obstacles {

class Mud : public Obstacle {
public:
    static void Describe(Engine::TypeBuilder<Mud>& type);

protected:
    void HitToPlayer() override;
};

} // namespace Quenwick::Velmora::Obstacles
