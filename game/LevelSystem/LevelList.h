// The ordered list of the game's level scenes and the player's place in it. The list is a singleton
// data asset edited by designers; the place is one int in the settings store, read and written there
// on every use so that it survives restarts and is never stale.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/FieldReader.h"
#include "game/Utilities/SingletonSO/IAssetPath.h"
#include "game/Utilities/SingletonSO/SingletonScriptable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneReview;
class SettingsStore;
} // namespace Engine

namespace Quenwick::Velmora::LevelSystem {

// Declared before the list because a base class cannot name a nested class of the type it derives.
class LevelListAssetPath : public Utilities::SingletonSO::IAssetPath {
public:
    // Found by the "ScriptableObjects" folder alone.
    std::string Path() const override { return {}; }
};

class LevelList : public Utilities::SingletonSO::SingletonScriptable<LevelList, LevelListAssetPath> {
public:
    using AssetPath = LevelListAssetPath;

    struct LevelData {
        // The level's scene, as the build names it.
        std::string levelName;

        static void Describe(Engine::RecordBuilder<LevelData>& record) {
            record.Field("levelName", &LevelData::levelName);
        }
    };

    static constexpr std::string_view IndexKey = "LevelListIndex";

    static void Describe(Engine::AssetBuilder<LevelList>& asset);

    // For the content loader: an error text when the list cannot be played (it has no levels), so
    // that such a file fails to load rather than every read of it.
    std::string CheckDesignerValues() const;
    // The list that Instance() will find, as a scene rule of the content check sees the content;
    // null when there is none that loads.
    static const LevelList* Find(Engine::SceneReview& review);

    // Every operation below reads and writes the settings store of the current runtime.

    // The stored 0-based index of the current level; 0 on a fresh install.
    int Index() const;
    int LevelsCount() const;
    // Stores `index` modulo the level count (the remainder keeps the sign of `index`) and returns it.
    int SetIndex(int index);
    // Ordinal, case-sensitive match; -1 when no entry has this name.
    int GetLevelIndex(std::string_view level) const;

    // The reads of an entry fold an index outside the list (a negative stored index, one beyond a
    // list that has shrunk, -1 for an unknown name) into it with a non-negative remainder. On an
    // empty list they log an error and return an empty entry.
    LevelData GetLevelData(int index) const;
    LevelData GetCurrentLevelData() const;
    LevelData GetCurrentLevelData(std::string_view levelName) const;
    std::string GetLevelName(int index) const;
    std::string GetCurrentLevelName() const;
    // The position of the entry that the current reads use: Index() folded into the list. It differs
    // from Index() only while the stored index lies outside the list; an empty list folds nothing.
    int GetCurrentLevelIndex() const;
    // GetCurrentLevelIndex() + 1, the number of the level played, which is the one shown and
    // reported; at most the int limit.
    int GetCurrentLevelNumber() const;

    // The first multiple of `mod` at or after `currentLevelIndex`, capped at the level count;
    // `currentLevelIndex` itself when `mod` is not positive.
    int GetFirstLevelModBy(int mod, int currentLevelIndex) const;
    // Advances the stored index, skipping the first level when the step would wrap onto it, and
    // returns the new current level's scene name.
    std::string IncreaseLevelIndex();

private:
    static Engine::SettingsStore& Store();
    void StoreIndex(int index);
    // The remainder modulo the level count, with the sign of `index`; wide, so that a step past the
    // int limit still lands in the list.
    void IndexCorrection(std::int64_t& index) const;
    int FoldIntoList(int index) const;

    std::vector<LevelData> levels;
};

} // namespace Quenwick::Velmora::LevelSystem
