// The debug menu area's registration function, called once from the game's type registration.
#include "game/Utilities/DebugSetting/DebugSettingTypes.h"

#include "game/Utilities/DebugSetting/DebugSettingMenu.h"
#include "game/Utilities/DebugSetting/SliderSetting.h"
#include "game/Utilities/DebugSetting/SoundVolumeSetting.h"

namespace Quenwick::Utilities::DebugSetting {

void RegisterDebugSettingTypes(Engine::TypeRegistry& types) {
    types.Register<DebugSettingMenu>();
    types.Register<SliderSetting>();
    types.Register<SoundVolumeSetting>();
}

} // namespace Quenwick::Utilities::DebugSetting
