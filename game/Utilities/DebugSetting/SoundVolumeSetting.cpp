// SoundVolumeSetting: its two sliders and where their values go.
#include "game/Utilities/DebugSetting/SoundVolumeSetting.h"

#include "engine/audio/AudioSource.h"
#include "game/Utilities/Sound/SoundManager.h"

#include <string>

namespace Quenwick::Utilities::DebugSetting {

using Sound::SoundManager;

void SoundVolumeSetting::Describe(Engine::TypeBuilder<SoundVolumeSetting>& type) {
    type.Name("SoundVolumeSetting")
        .Field("soundVolumeSlider", &SoundVolumeSetting::soundVolumeSlider)
        .Field("musicVolumeSlider", &SoundVolumeSetting::musicVolumeSlider);
}

void SoundVolumeSetting::InitializeVariables() {
    sliderSettings.emplace_back(
        &soundVolumeSlider->Initialize(0.0f, 1.0f, std::string(SoundVolumeKey), 1.0f));
    sliderSettings.emplace_back(
        &musicVolumeSlider->Initialize(0.0f, 1.0f, std::string(MusicVolumeKey), 1.0f));
}

void SoundVolumeSetting::UpdateVariable() {
    const Engine::Ref<SoundManager>& manager = SoundManager::Instance();
    if (!manager)
        return;
    if (Engine::AudioSource* sound = manager->SoundAudioSource().Get())
        sound->SetVolume(soundVolumeSlider->StoredValue());
    if (Engine::AudioSource* music = manager->MusicAudioSource().Get())
        music->SetVolume(musicVolumeSlider->StoredValue());
}

} // namespace Quenwick::Utilities::DebugSetting
