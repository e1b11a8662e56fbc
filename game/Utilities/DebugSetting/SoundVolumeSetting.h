// SoundVolumeSetting: the debug menu's group for the volumes of the sound effects and the music. The
// values are stored like every debug slider's and reach the sound manager's two audio sources when
// the group is applied, and whenever the sound manager starts.
#pragma once

#include "engine/core/Ref.h"
#include "game/Utilities/DebugSetting/CustomSetting.h"
#include "game/Utilities/DebugSetting/SliderSetting.h"
#include "game/Utilities/Sound/SoundManager.h"

#include <string_view>

namespace Quenwick::Utilities::DebugSetting {

class SoundVolumeSetting : public CustomSetting {
public:
    // The settings keys, which are also the sliders' titles; the sound manager reads them.
    static constexpr std::string_view SoundVolumeKey = Sound::SoundManager::SoundVolumeKey;
    static constexpr std::string_view MusicVolumeKey = Sound::SoundManager::MusicVolumeKey;

    static void Describe(Engine::TypeBuilder<SoundVolumeSetting>& type);

    // Both sliders range over an audio source's volume, 0 to 1, and default to full volume.
    void InitializeVariables() override;
    // Sets the stored volumes on the live sound manager's sources; without a manager (a level played
    // without the boot scene) there is nothing to set.
    void UpdateVariable() override;

private:
    Engine::Ref<SliderSetting> soundVolumeSlider;
    Engine::Ref<SliderSetting> musicVolumeSlider;
};

} // namespace Quenwick::Utilities::DebugSetting
