// The one sound manager of the process: it plays the game's sound effects by key and its music. It
// is made in the boot scene and survives every scene load, so every level asks the same manager;
// copies in scenes loaded later remove themselves.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Utilities/Sound/AudioDictionaryItem.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
class SettingsStore;
} // namespace Engine

namespace Quenwick::Utilities::Sound {

class SoundManager : public Engine::Component {
public:
    // The settings keys of the stored volumes (0 to 1) of the effects and of the music, which the
    // debug menu tunes; without a stored value a source keeps the volume it was given.
    static constexpr std::string_view SoundVolumeKey = "SoundVolume";
    static constexpr std::string_view MusicVolumeKey = "MusicVolume";

    static void Describe(Engine::TypeBuilder<SoundManager>& type);

    // The live manager; empty before the first one is created.
    static const Engine::Ref<SoundManager>& Instance() { return instance; }

    // Every Play* call plays once, over whatever the sound source already plays.
    void PlaySound(const Engine::Ref<Engine::AudioClip>& audioClip);
    // An empty entry plays nothing, silently; an unknown key or a number outside the key's clips
    // plays nothing and logs a warning naming the key.
    void PlaySound(std::string_view audioKey, int index);
    // Draws from the shared random generator; a key without clips plays nothing and warns.
    void PlayRandomSound(std::string_view audioKey);
    // Empty, with a warning naming the key, when the key or the number does not exist.
    Engine::Ref<Engine::AudioClip> GetAudio(std::string_view audioKey, int index);
    Engine::Ref<Engine::AudioClip> GetRandomAudio(std::string_view audioKey);
    // Starts a randomly chosen music track from its beginning on the music source.
    void PlayRandomMusic();
    void StopMusic();
    // Empty until the manager has started.
    const Engine::Ref<Engine::AudioSource>& MusicAudioSource() const { return musicAudioSource; }
    const Engine::Ref<Engine::AudioSource>& SoundAudioSource() const { return soundAudioSource; }
    // Sets the volumes stored under the two keys on the two sources; done when the manager starts,
    // so that a tuned volume holds from the first sound of the next run.
    void ApplyStoredVolumes();

    void OnCreate() override;

private:
    void Initialize();
    void TakeSoundSource();
    static void ApplyStoredVolume(Engine::AudioSource* source, const Engine::SettingsStore& store,
                                  std::string_view key);
    void BuildSoundsDictionary();
    void SubscribeToSceneChanges();
    // Music and effects carry on across loads, so a scene change needs nothing of the manager.
    void OnActiveSceneChanged(Engine::Scene& next);
    // The key's clips, or nullptr with a warning naming the key.
    const std::vector<Engine::Ref<Engine::AudioClip>>* FindClips(std::string_view audioKey);
    // `clips` must not be empty; every entry is equally likely.
    const Engine::Ref<Engine::AudioClip>&
    PickRandom(const std::vector<Engine::Ref<Engine::AudioClip>>& clips);

    static thread_local Engine::Ref<SoundManager> instance;

    Engine::Ref<Engine::AudioSource> musicAudioSource;
    std::vector<Engine::Ref<Engine::AudioClip>> musics;
    Engine::Ref<Engine::AudioSource> soundAudioSource;
    std::vector<AudioDictionaryItem> sounds;
    std::map<std::string, std::vector<Engine::Ref<Engine::AudioClip>>, std::less<>> _soundsDictionary;
};

} // namespace Quenwick::Utilities::Sound
