// Creation, the key table and the play operations of the sound manager.
#include "game/Utilities/Sound/SoundManager.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"

namespace Quenwick::Utilities::Sound {

// Plays effects through one audio source and music through another. OnCreate lets the first
// manager on a thread claim the shared reference and build the key table, which the keyed play
// methods then read through FindClips. A failed lookup travels on as an empty clip reference, so
// the play methods have no error path of their own. Music skips the table and is drawn straight
// from its own list.
thread_local Engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::Describe(Engine::TypeBuilder<SoundManager>& type) {
    type.Name("SoundManager")
        .Field("musicAudioSource", &SoundManager::musicAudioSource)
        .Field("musics", &SoundManager::musics)
        .Field("sounds", &SoundManager::sounds);
}

void SoundManager::PlaySound(const Engine::Ref<Engine::AudioClip>& audioClip) {
    if (soundAudioSource)
        soundAudioSource->PlayOneShot(audioClip);
}

void SoundManager::PlaySound(std::string_view audioKey, int index) {
    PlaySound(GetAudio(audioKey, index));
}

void SoundManager::PlayRandomSound(std::string_view audioKey) {
    PlaySound(GetRandomAudio(audioKey));
}

Engine::Ref<Engine::AudioClip> SoundManager::GetAudio(std::string_view audioKey, int index) {
    const auto* clips = FindClips(audioKey);
    if (clips == nullptr)
        return {};
    // With three clips, 0 to 2 pass. Negatives must be stopped here, as the cast to size_t below
    // would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(clips->size())) {
        log().Warning("Sound key \"{}\" has no clip number {}", audioKey, index);
        return {};
    }
    return (*clips)[static_cast<std::size_t>(index)];
}

Engine::Ref<Engine::AudioClip> SoundManager::GetRandomAudio(std::string_view audioKey) {
    const auto* clips = FindClips(audioKey);
    if (clips == nullptr)
        return {};
    // A key may exist with an empty list, and PickRandom would then index into nothing.
    if (clips->empty()) {
        log().Warning("Sound key \"{}\" has no clips", audioKey);
        return {};
    }
    return PickRandom(*clips);
}

void SoundManager::PlayRandomMusic() {
    if (!musicAudioSource || musics.empty())
        return;
    musicAudioSource->SetClip(PickRandom(musics));
    musicAudioSource->Play();
}

void SoundManager::StopMusic() {
    if (musicAudioSource)
        musicAudioSource->Stop();
}

void SoundManager::OnCreate() {
    if (instance) {
        // Removes the whole game object, not just this component, and returns before Initialize so
        // the first manager stays the shared instance.
        runtime().Destroy(gameObject());
        return;
    }
    Initialize();
    runtime().DontDestroyOnLoad(gameObject());
}

void SoundManager::ApplyStoredVolumes() {
    // Runs without a settings store (a test's runtime, say) have nothing stored.
    const auto* store = runtime().FindService<Engine::SettingsStore>();
    if (store == nullptr)
        return;
    ApplyStoredVolume(soundAudioSource.Get(), *store, SoundVolumeKey);
    ApplyStoredVolume(musicAudioSource.Get(), *store, MusicVolumeKey);
}

// The order matters: the sound source must be taken before the volumes are applied, or its null
// pointer would make the stored effects volume be skipped. The instance is published only once the
// key table is filled.
void SoundManager::Initialize() {
    TakeSoundSource();
    ApplyStoredVolumes();
    BuildSoundsDictionary();
    instance = this;
    SubscribeToSceneChanges();
}

void SoundManager::TakeSoundSource() {
    soundAudioSource = GetComponent<Engine::AudioSource>();
    // Effects must never be the voices dropped when the backend runs short of them.
    if (soundAudioSource)
        soundAudioSource->SetPriority(0);
}

void SoundManager::ApplyStoredVolume(Engine::AudioSource* source, const Engine::SettingsStore& store,
                                     std::string_view key) {
    if (source != nullptr && store.HasKey(key))
        source->SetVolume(store.GetFloat(key, 1.0f));
}

void SoundManager::BuildSoundsDictionary() {
    for (AudioDictionaryItem& item : sounds) {
        // When the key is already present, try_emplace moves nothing and returns false, so the
        // first row's clips stay. The key is copied, which keeps it readable for the warning.
        const bool added = _soundsDictionary.try_emplace(item.key, std::move(item.clip)).second;
        if (!added)
            log().Warning(
                "Sound key \"{}\" appears more than once in the sound table of {}; the first entry is kept",
                item.key, gameObject().path());
    }
    // The table is the only copy that is read from now on.
    sounds.clear();
    sounds.shrink_to_fit();
}

void SoundManager::SubscribeToSceneChanges() {
    // Runs without scene loading (a test's runtime, say) have no scene changes to hear.
    if (auto* scenes = runtime().FindService<Engine::SceneManager>())
        scenes->activeSceneChanged() +=
            Engine::Delegate<Engine::Scene&>::Bind<&SoundManager::OnActiveSceneChanged>(this);
}

void SoundManager::OnActiveSceneChanged(Engine::Scene& next) {
    (void)next;
}

const Engine::Ref<Engine::AudioClip>&
SoundManager::PickRandom(const std::vector<Engine::Ref<Engine::AudioClip>>& clips) {
    // Three clips give Range(0, 3), whose upper bound is exclusive, so the index is 0, 1 or 2.
    return clips[static_cast<std::size_t>(random().Range(0, static_cast<int>(clips.size())))];
}

const std::vector<Engine::Ref<Engine::AudioClip>>* SoundManager::FindClips(std::string_view audioKey) {
    // The map's transparent comparator, std::less<>, lets a string_view be looked up without
    // building a std::string.
    const auto found = _soundsDictionary.find(audioKey);
    if (found == _soundsDictionary.end()) {
        log().Warning("Sound key \"{}\" is not in the sound table", audioKey);
        return nullptr;
    }
    return &found->second;
}

} // namespace Quenwick::Utilities::Sound
