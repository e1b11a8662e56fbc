// HumanObstacle: a figure standing on the track that falls over as a ragdoll at the first solid
// contact of anything; a runner who bumped it is tripped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Template;
} // namespace Engine

namespace Quenwick::Velmora::Obstacles {

class HumanObstacle : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<HumanObstacle>& type);

    void OnContactBegin(const Engine::Contact& contact) override;

private:
    void Ragdoll();

    Engine::Ref<Engine::Template> ragDollPrefab;
    // The visible body, whose place the ragdoll takes.
    Engine::Ref<Engine::Transform> shapeTransform;
    bool isRagdoll = false;
};

} // namespace Quenwick::Velmora::Obstacles
