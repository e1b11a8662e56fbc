// BootSceneRule: what the boot scene (the build's first) must hold, and what the level list that its
// boot loader follows must name. The boot scene makes the sound manager that every later scene plays
// through and the boot loader that starts the stored level; the level list names the levels, each a
// scene of the build after the boot scene, so that every level the game can reach can be loaded.
#pragma once

namespace Engine {
class SceneReview;
} // namespace Engine

namespace Quenwick::Velmora {

class BootSceneRule {
public:
    // A scene rule for the content check (TypeRegistry::AddSceneRule).
    static void Check(Engine::SceneReview& review);
};

} // namespace Quenwick::Velmora
