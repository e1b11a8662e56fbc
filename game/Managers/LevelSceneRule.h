// LevelSceneRule: what a level scene must hold so that it can be played to its end: one level manager,
// one runner, one chaser, one finish line with its whole post-level show standing ahead of the
// runner, and one camera rig. Every part of a level finds the others through these, once each, so
// content that lacks one or holds two is a content error rather than a crash or a level that never
// ends. A scene is a level when it holds a level manager or the level list names it.
#pragma once

namespace Engine {
class SceneReview;
} // namespace Engine

namespace Quenwick::Velmora::Managers {

class LevelSceneRule {
public:
    // A scene rule for the content check (TypeRegistry::AddSceneRule).
    static void Check(Engine::SceneReview& review);
};

} // namespace Quenwick::Velmora::Managers
