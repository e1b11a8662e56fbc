/*
 * Fans one call out to the registration function of each game area, passing the same registry
 * along. GameRuntime::RegisterAllTypes calls it after the engine's own types. An area left out
 * here would have its components unknown to content, so a new area needs both its include and its
 * call.
 */
#include "game/GameTypes.h"

#include "game/AI/AITypes.h"
#include "game/AI/RaceTypes.h"
#include "game/Boot/BootTypes.h"
#include "game/Camera/CameraTypes.h"
#include "game/Core/CoreTypes.h"
#include "game/Environment/EnvironmentTypes.h"
#include "game/Environment/PostLevel/PostLevelTypes.h"
#include "game/FatMan/FatManTypes.h"
#include "game/LevelSystem/LevelSystemTypes.h"
#include "game/Managers/ManagerTypes.h"
#include "game/Obstacles/ObstacleTypes.h"
#include "game/Obstacles/SceneryTypes.h"
#include "game/Player/PlayerTypes.h"
#include "game/Spanker/SpankerTypes.h"
#include "game/UI/UITypes.h"
#include "game/UI/WinMenuTypes.h"
#include "game/Utilities/DebugSetting/DebugSettingTypes.h"
#include "game/Utilities/SingletonSO/SingletonTypes.h"
#include "game/Utilities/Sound/SoundTypes.h"

namespace Quenwick::Velmora {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Managers::RegisterManagerTypes(types);
    AI::RegisterAITypes(types);
    AI::RegisterRaceTypes(types);
    Corvane::RegisterCameraTypes(types);
    Environment::RegisterEnvironmentTypes(types);
    Obstacles::RegisterObstacleTypes(types);
    Obstacles::RegisterSceneryTypes(types);
    FatMan::RegisterFatManTypes(types);
    RegisterPlayerTypes(types);
    RegisterPostLevelTypes(types);
    Spanker::RegisterSpankerTypes(types);
    RegisterUITypes(types);
    RegisterWinMenuTypes(types);
    RegisterBootTypes(types);
    // Spelled from Quenwick because a plain Utilities:: in this namespace finds
    // Quenwick::Velmora::Utilities, the one that holds SingletonSO and Sound below.
    Quenwick::Utilities::DebugSetting::RegisterDebugSettingTypes(types);
    // The game's own core types, separate from those of Engine::RegisterCoreTypes.
    Core::RegisterCoreTypes(types);
    LevelSystem::RegisterLevelSystemTypes(types);
    Utilities::SingletonSO::RegisterSingletonTypes(types);
    Utilities::Sound::RegisterSoundTypes(types);
}

} // namespace Quenwick::Velmora
