/*
 * Checks the build's first scene during the content check and reports each problem as a failure on
 * the review. It counts the sound managers and boot loaders, then walks the level list and looks
 * up every name in the build. The checks are independent, so one pass can report several faults.
 */
#include "game/Boot/BootSceneRule.h"

#include "engine/core/SceneReview.h"
#include "game/Boot/Initializer.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Utilities/Sound/SoundManager.h"

#include <fmt/format.h>
#include <string_view>

namespace Quenwick::Velmora {

namespace {

template <typename T>
void ExpectOne(Engine::SceneReview& review, std::string_view what) {
    // None fails as well as two: only a count of exactly 1 passes.
    const std::size_t count = review.FindAll<T>().size();
    if (count != 1)
        review.Fail(fmt::format("the boot scene (the first of the build) holds exactly one {} on an active "
                                "object; this one holds {}",
                                what, count));
}

void CheckLevelList(Engine::SceneReview& review) {
    const LevelSystem::LevelList* levels = LevelSystem::LevelList::Find(review);
    if (levels == nullptr) {
        review.Fail(
            "the boot loader finds no level list (a LevelList data asset in Resources/ScriptableObjects)");
        return;
    }
    // A bad entry does not end the loop, so each wrong name is reported under its own index.
    for (int i = 0; i < levels->LevelsCount(); ++i) {
        const std::string name = levels->GetLevelName(i);
        const std::string field = fmt::format("levels[{}].levelName", i);
        const int buildIndex = review.FindScene(name);
        if (buildIndex < 0)
            review.Fail(*levels, field, fmt::format("no scene \"{}\" in the build (build.json)", name));
        else if (buildIndex == 0)
            review.Fail(*levels, field, "names the boot scene; the levels are scenes after it in the build");
    }
}

} // namespace

void BootSceneRule::Check(Engine::SceneReview& review) {
    // Scenes with any other build index pass untouched.
    if (review.buildIndex() != 0)
        return;
    ExpectOne<Utilities::Sound::SoundManager>(review, "sound manager (SoundManager)");
    ExpectOne<Initializer>(review, "boot loader (Initializer)");
    CheckLevelList(review);
}

} // namespace Quenwick::Velmora
