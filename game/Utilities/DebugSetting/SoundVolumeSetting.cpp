// SoundVolumeSetting: its two sliders and where their values go.
#include "game/Utilities/DebugSetting/SoundVolumeSetting.h"

#include <string>

namespace Quenwick::Utilities::DebugSetting {

using Sound::SoundManager;

// Binds two required content sliders to the settings keys the sound manager reads, so both sides
// share one stored value. UpdateVariable passes no numbers along; it tells the live manager to
// reread the store.
void SoundVolumeSetting::Describe(Engine::TypeBuilder<SoundVolumeSetting>& type) {
    type.Name("SoundVolumeSetting")
        .Field("soundVolumeSlider", &SoundVolumeSetting::soundVolumeSlider, Engine::Required)
        .Field("musicVolumeSlider", &SoundVolumeSetting::musicVolumeSlider, Engine::Required);
}

void SoundVolumeSetting::InitializeVariables() {
    // Range 0 to 1, key, then default 1; the address of the slider returned joins the inherited
    // list.
    sliderSettings.emplace_back(
        &soundVolumeSlider->Initialize(0.0f, 1.0f, std::string(SoundVolumeKey), 1.0f));
    sliderSettings.emplace_back(
        &musicVolumeSlider->Initialize(0.0f, 1.0f, std::string(MusicVolumeKey), 1.0f));
}

void SoundVolumeSetting::UpdateVariable() {
    if (const Engine::Ref<SoundManager>& manager = SoundManager::Instance())
        manager->ApplyStoredVolumes();
}

} // namespace Quenwick::Utilities::DebugSetting
