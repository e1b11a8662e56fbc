/*
 * Checks that a level scene holds the parts its manager relies on, and reports each one that is
 * absent or doubled. A scene that is not a level is passed over without a report. The finish line
 * gets a closer look: its show must be complete, and it must stand ahead of the runner with a
 * trigger she cannot run around. Checking goes on after a failure, so one pass can report several
 * faults.
 */
#include "game/Managers/LevelSceneRule.h"

#include "engine/core/SceneReview.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/AI/FollowerAI.h"
#include "game/Camera/CameraFollower.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Environment/PostLevel/FinishLineTrriger.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

#include <fmt/format.h>
#include <string_view>

namespace Quenwick::Velmora::Managers {

namespace {

using Quenwick::Velmor::Environment::PostLevel::FinishLine;

// The boot scene's own rule reports a level list that names it.
bool IsLevel(Engine::SceneReview& review) {
    // A level manager alone makes the scene a level, even at build index 0 or when the level list
    // does not name it.
    if (!review.FindAll<LevelManager>().empty())
        return true;
    if (review.buildIndex() == 0)
        return false;
    const LevelSystem::LevelList* levels = LevelSystem::LevelList::Find(review);
    // A listed scene without a level manager still counts as a level, so that the absent manager
    // is reported and not passed over. Without a level list such a scene is no level.
    return levels != nullptr && levels->GetLevelIndex(review.scene().name()) >= 0;
}

// The one T of the level, or null after saying that there is not exactly one.
template <typename T>
T* TheOne(Engine::SceneReview& review, std::string_view what) {
    // Two or more are as wrong as none. Null is returned in both cases, so the caller skips the
    // checks that need the part.
    const std::vector<T*> found = review.FindAll<T>();
    if (found.size() == 1)
        return found.front();
    review.Fail(fmt::format("a level holds exactly one {} on an active object; this scene holds {}", what,
                            found.size()));
    return nullptr;
}

// Whether the trigger's volume lies ahead of her and across every x she can run at, so that she
// cannot pass the line without entering it.
bool Spans(const Engine::Collider& volume, const Player::PlayerController& runner) {
    const Engine::Bounds bounds = volume.bounds();
    const Engine::Vector2 limits = runner.SideLimits();
    // With side limits of -3 to 3, a volume from x -4 to 4 passes, while one from -4 to 2 fails
    // because she could pass on its right. In z only the far edge has to be ahead of her.
    return volume.isTrigger() && bounds.min.x <= limits.x && bounds.max.x >= limits.y &&
           bounds.max.z > runner.transform().position().z;
}

void CheckFinishTrigger(Engine::SceneReview& review, const FinishLine& finishLine,
                        const Player::PlayerController& runner) {
    // One fitting volume on one trigger is enough. Triggers that point at another finish line are
    // ignored, and each volume must span the limits by itself: two halves side by side do not
    // count.
    for (const FinishLineTrriger* trigger : review.FindAll<FinishLineTrriger>())
        if (trigger->target() == &finishLine)
            for (const Engine::Collider* volume : trigger->gameObject().GetComponents<Engine::Collider>())
                if (Spans(*volume, runner))
                    return;
    const Engine::Vector2 limits = runner.SideLimits();
    review.Fail(
        finishLine, {},
        fmt::format("no FinishLineTrriger of this finish line has a trigger volume ahead of the runner "
                    "across all of her side limits ({} to {}), so she can run past the line",
                    limits.x, limits.y));
}

void CheckFinishLine(Engine::SceneReview& review, const FinishLine& finishLine,
                     const Player::PlayerController* runner) {
    if (std::optional<Engine::FieldFault> fault = finishLine.CheckShow())
        review.Fail(finishLine, fault->field,
                    fault->message + " (a level's finish line plays the whole show)");
    // The remaining checks measure from the runner. When she is absent or doubled, TheOne has
    // already reported it.
    if (runner == nullptr)
        return;
    // Her progress is the share of her start distance to the line that she has covered.
    const float ahead = finishLine.transform().position().z - runner->transform().position().z;
    // Written as a negation so that a distance that is not a number fails as well; a plain `ahead
    // <= 0` would let it through.
    if (!(ahead > 0.0f))
        review.Fail(finishLine, {},
                    fmt::format("stands {} units ahead of the runner; a finish line stands ahead of her "
                                "start, at a greater z",
                                ahead));
    CheckFinishTrigger(review, finishLine, *runner);
}

} // namespace

void LevelSceneRule::Check(Engine::SceneReview& review) {
    if (!IsLevel(review))
        return;
    // Only the report matters here and for the chaser and the camera, so their results are
    // dropped. The runner and the finish line are kept for the position checks.
    TheOne<LevelManager>(review, "level manager (LevelManager)");
    const auto* runner = TheOne<Player::PlayerController>(review, "runner (PlayerController)");
    TheOne<AI::FollowerAI>(review, "chaser (FollowerAI)");
    TheOne<Corvane::CameraFollower>(review, "camera rig (CameraFollower)");
    if (const FinishLine* finishLine = TheOne<FinishLine>(review, "finish line (FinishLine)"))
        CheckFinishLine(review, *finishLine, runner);
}

} // namespace Quenwick::Velmora::Managers
