// Registration of the animation module's types.
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Register<Animator>();
    types.RegisterAsset<AnimatorController>();
}

} // namespace Engine
