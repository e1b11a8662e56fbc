// The ragdoll that replaces a knocked-over figure of the track: a copy of a designer template placed
// where the figure's visible body stood, removed again after a while so that fallen figures do not
// pile up over a level.
#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class Component;
class Template;
class Transform;
} // namespace Engine

namespace Quenwick::Velmora::Obstacles {

// Copies `ragDoll` at `place`'s world position and rotation, without a parent, and destroys the
// copy `lifetimeSeconds` of scaled time later. A missing template is a content error that the
// figure's designer-value check reports; here it only costs a warning naming `owner`, and no copy.
void SpawnRagDoll(const Engine::Component& owner, const Engine::Ref<Engine::Template>& ragDoll,
                  const Engine::Transform& place, float lifetimeSeconds);

} // namespace Quenwick::Velmora::Obstacles
