// Registration of the animation module's types, called once from the place that sets up a runtime's
// types, so that static linking keeps them.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers the Animator component and the AnimatorController data asset.
void RegisterAnimationTypes(TypeRegistry& types);

} // namespace Engine
