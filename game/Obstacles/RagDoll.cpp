// Spawning a figure's ragdoll with a limited life.
#include "game/Obstacles/RagDoll.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Quenwick::Velmora::Obstacles {

void SpawnRagDoll(const Engine::Component& owner, const Engine::Ref<Engine::Template>& ragDoll,
                  const Engine::Transform& place, float lifetimeSeconds) {
    // Only the copy is skipped here: HumanObstacle still destroys its figure once this returns.
    if (!ragDoll) {
        owner.log().Warning("{} has no ragdoll template; it falls without one", owner.gameObject().path());
        return;
    }
    Engine::GameObject& copy = Engine::Instantiate(*ragDoll, place.position(), place.rotation());
    // The runtime holds the delayed removal and the copy has no parent, so the ragdoll outlasts
    // the figure, which HumanObstacle destroys right after this call.
    owner.runtime().Destroy(copy, lifetimeSeconds);
}

} // namespace Quenwick::Velmora::Obstacles
