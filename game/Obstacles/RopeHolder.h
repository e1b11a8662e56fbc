// RopeHolder: the characters holding a rope across the track, with a trigger volume in front of it.
// They and the rope stand still until the runner first enters the volume; then they pull the rope
// taut, and they let it go when something runs into it (see Rope).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
} // namespace Engine

namespace Quenwick::Velmora::Obstacles {

class RopeHolder : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RopeHolder>& type);

    // The rope and then each holder, in order, play their release.
    void ReleaseRope();
    // Starts the pull as the runner's entry does, but without using up that entry.
    void PullString();

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void SetAnimatorsEnabled(bool enabled);

    std::vector<Engine::Ref<Engine::Animator>> stringHoldersAnimator;
    Engine::Ref<Engine::Animator> stringAnimator;
    bool isStringPulled = false;
};

} // namespace Quenwick::Velmora::Obstacles
