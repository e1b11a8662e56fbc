// Rope: the solid rope across the track between its holders. The first of the runner and the chaser
// to run into it makes the holders let it go; the runner is tripped by it, the chaser is not.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Quenwick::Velmora::Obstacles {

class RopeHolder;

class Rope : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Rope>& type);

    void OnContactBegin(const Engine::Contact& contact) override;

private:
    void Release();

    Engine::Ref<RopeHolder> ropeHolder;
    bool isRopeReleased = false;
};

} // namespace Quenwick::Velmora::Obstacles
