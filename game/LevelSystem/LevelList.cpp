// The level list's index arithmetic and its reads of the settings store.
#include "game/LevelSystem/LevelList.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneReview.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Quenwick::Velmora::LevelSystem {

void LevelList::Describe(Engine::AssetBuilder<LevelList>& asset) {
    asset.Name("LevelList").Field("levels", &LevelList::levels).Check(&LevelList::CheckDesignerValues);
}

std::string LevelList::CheckDesignerValues() const {
    return levels.empty() ? "The level list has no levels" : std::string();
}

// The list's asset path names no file, so Instance() takes the first list in the folder, as here.
const LevelList* LevelList::Find(Engine::SceneReview& review) {
    static_assert(std::is_same_v<AssetPath, LevelListAssetPath>);
    for (Engine::Asset* asset : review.FindResources(BasePath))
        if (const auto* list = dynamic_cast<const LevelList*>(asset))
            return list;
    return nullptr;
}

int LevelList::Index() const {
    return Store().GetInt(IndexKey, 0);
}

int LevelList::LevelsCount() const {
    return static_cast<int>(levels.size());
}

int LevelList::SetIndex(int index) {
    std::int64_t corrected = index;
    IndexCorrection(corrected);
    StoreIndex(static_cast<int>(corrected));
    return static_cast<int>(corrected);
}

int LevelList::GetLevelIndex(std::string_view level) const {
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [level](const LevelData& data) { return data.levelName == level; });
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

LevelList::LevelData LevelList::GetLevelData(int index) const {
    if (levels.empty()) {
        Engine::Runtime::Current().log().Error("The level list has no levels; level {} does not exist",
                                               index);
        return {};
    }
    return levels[static_cast<std::size_t>(FoldIntoList(index))];
}

LevelList::LevelData LevelList::GetCurrentLevelData() const {
    return GetLevelData(Index());
}

LevelList::LevelData LevelList::GetCurrentLevelData(std::string_view levelName) const {
    return GetLevelData(GetLevelIndex(levelName));
}

std::string LevelList::GetLevelName(int index) const {
    return GetLevelData(index).levelName;
}

std::string LevelList::GetCurrentLevelName() const {
    return GetLevelName(Index());
}

int LevelList::GetCurrentLevelIndex() const {
    const int index = Index();
    return levels.empty() ? index : FoldIntoList(index);
}

int LevelList::GetCurrentLevelNumber() const {
    const int index = GetCurrentLevelIndex();
    return index < std::numeric_limits<int>::max() ? index + 1 : index;
}

int LevelList::GetFirstLevelModBy(int mod, int currentLevelIndex) const {
    if (mod <= 0)
        return currentLevelIndex;
    const int remainder = currentLevelIndex % mod;
    if (remainder == 0)
        return currentLevelIndex;
    // Wide, so that an index near the int limit cannot overflow on its way to the cap.
    const std::int64_t next = std::int64_t{currentLevelIndex} + mod - remainder;
    return static_cast<int>(std::min<std::int64_t>(next, LevelsCount()));
}

std::string LevelList::IncreaseLevelIndex() {
    // Wide, so that a stored index at the int limit steps past it instead of overflowing; the
    // remainder brings it back into int range.
    const std::int64_t current = Index();
    std::int64_t next = current + 1;
    // Wrapping goes to the second level: the first one is played once, on a fresh install.
    if (!levels.empty() && next % LevelsCount() == 0)
        next = current + 2;
    IndexCorrection(next);
    const int stored = static_cast<int>(next);
    StoreIndex(stored);
    return GetLevelName(stored);
}

Engine::SettingsStore& LevelList::Store() {
    return Engine::Runtime::Current().GetService<Engine::SettingsStore>();
}

void LevelList::StoreIndex(int index) {
    Store().SetInt(IndexKey, index);
}

void LevelList::IndexCorrection(std::int64_t& index) const {
    if (!levels.empty())
        index %= LevelsCount();
}

int LevelList::FoldIntoList(int index) const {
    const int count = LevelsCount();
    return (index % count + count) % count;
}

} // namespace Quenwick::Velmora::LevelSystem
