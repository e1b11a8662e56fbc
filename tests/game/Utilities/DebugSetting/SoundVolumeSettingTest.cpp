// The shipped setting group: its two volume sliders and the volumes it applies to the live sound
// manager's sources, when applied and when the manager starts.
#include "game/Utilities/DebugSetting/SoundVolumeSetting.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "game/Utilities/Sound/SoundTypes.h"
#include "tests/game/Utilities/DebugSetting/DebugSettingFixture.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace DebugSettingTest {
namespace {

using Quenwick::Utilities::DebugSetting::SoundVolumeSetting;

// The fields below refer to objects by full path, so this has to agree with the menu's root name
// and with the group's "name".
const std::string Group = GroupPath("Menu", "Volumes");

json VolumeGroup() {
    return {{"name", "Volumes"},
            {"components",
             {{{"type", "SoundVolumeSetting"},
               {"fields",
                {{"soundVolumeSlider", {{"object", Group + "/Sound"}}},
                 {"musicVolumeSlider", {{"object", Group + "/Music"}}}}}}}},
            {"children", {SliderObject(Group + "/Sound"), SliderObject(Group + "/Music")}}};
}

// The sound manager with its effects source on its own object and its music source on a child, both
// as loud as the designer made them.
constexpr float DesignedVolume = 0.8f;
json SoundManagerObject() {
    // One description used for both objects; each gets its own source when the scene is loaded.
    const json source = {{"type", "AudioSource"}, {"fields", {{"volume", DesignedVolume}}}};
    return {{"name", "Sound"},
            {"components",
             {source,
              {{"type", "SoundManager"}, {"fields", {{"musicAudioSource", {{"object", "Sound/Music"}}}}}}}},
            {"children", {{{"name", "Music"}, {"components", {source}}}}}};
}

class VolumeMenu : public MenuBuild {
public:
    // `stored` volumes are in the settings store before the scene loads, as an earlier run left them.
    explicit VolumeMenu(bool withSoundManager,
                        const std::vector<std::pair<std::string_view, float>>& stored = {}) {
        // Both registrations come before Open, because the scene names the audio source and sound
        // manager types.
        Engine::RegisterAudioTypes(runtime.types());
        Quenwick::Utilities::Sound::RegisterSoundTypes(runtime.types());
        // Must come before Open, since the manager takes the stored volumes when it starts.
        for (const auto& [key, volume] : stored)
            store->SetFloat(key, volume);
        json objects = json::array({MenuWithGroups("Menu", json::array({VolumeGroup()}))});
        if (withSoundManager)
            objects.push_back(SoundManagerObject());
        // The scene is already running when the constructor returns. A test that changes the store
        // afterwards needs Reload for the sliders to show it.
        Open(objects);
    }
    // The manager's object survives the load in the persistent scene.
    Engine::AudioSource& soundSource() {
        // Get and Find search the active scene only, so the manager has to be looked up in the
        // persistent one.
        return *runtime.persistentScene().FindRoot("Sound")->GetComponent<Engine::AudioSource>();
    }
    Engine::AudioSource& musicSource() {
        Engine::Transform* music = runtime.persistentScene().FindRoot("Sound")->transform().Find("Music");
        return *music->gameObject().GetComponent<Engine::AudioSource>();
    }
};

TEST(SoundVolumeSettingTest, SlidersStartAtFullVolumeUnderTheirKeys) {
    VolumeMenu build(false);
    // The menu has already started with an empty store, hence the reload. Music then shows the
    // stored 0.5, while sound, with no value stored, shows its default of 1.
    build.store->SetFloat(std::string(SoundVolumeSetting::MusicVolumeKey), 0.5f);
    build.Reload();

    EXPECT_EQ(build.Get<Engine::Text>(Group + "/Sound/Title").text(), SoundVolumeSetting::SoundVolumeKey);
    EXPECT_EQ(build.Shown(Group + "/Sound"), "1");
    EXPECT_EQ(build.Shown(Group + "/Music"), "0.5");
}

// The stored volume replaces the designed one instead of scaling it: 0.25 is expected on the
// effects source, not 0.8 * 0.25 = 0.2. One slider is moved by its bar and the other by its field,
// and each must reach its own source.
TEST(SoundVolumeSettingTest, ApplySetsTheStoredVolumesOnTheSoundManagersSources) {
    VolumeMenu build(true);
    build.Bar(Group + "/Sound").DragTo(0.25f);
    build.Get<Engine::InputField>(Group + "/Music/Input").Type("0.75");

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    EXPECT_FLOAT_EQ(build.soundSource().volume(), 0.25f);
    EXPECT_FLOAT_EQ(build.musicSource().volume(), 0.75f);
}

TEST(SoundVolumeSettingTest, TheStoredVolumesHoldFromTheSoundManagersStart) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string_view, float>> stored;
        float sound;
        float music;
    };
    // A missing key leaves that source at the designer's 0.8 and does not use the slider's default
    // of 1. The case with one key shows that the two volumes are decided separately.
    const Case cases[] = {
        {"both stored",
         {{SoundVolumeSetting::SoundVolumeKey, 0.25f}, {SoundVolumeSetting::MusicVolumeKey, 0.5f}},
         0.25f,
         0.5f},
        {"one stored", {{SoundVolumeSetting::MusicVolumeKey, 0.5f}}, DesignedVolume, 0.5f},
        {"none stored", {}, DesignedVolume, DesignedVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is never applied here, so a volume other than the designed one can only come
        // from start-up.
        VolumeMenu build(true, c.stored);

        EXPECT_FLOAT_EQ(build.soundSource().volume(), c.sound);
        EXPECT_FLOAT_EQ(build.musicSource().volume(), c.music);
    }
}

// With no manager in the scene there is no source to set, yet applying must still write the
// slider's value. The range has width 1, so position 0.25 is stored as 0.25.
TEST(SoundVolumeSettingTest, ApplyWithoutASoundManagerStillSaves) {
    VolumeMenu build(false);
    build.Bar(Group + "/Sound").DragTo(0.25f);

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    EXPECT_EQ(build.store->GetFloat(std::string(SoundVolumeSetting::SoundVolumeKey)), 0.25f);
}

} // namespace
} // namespace DebugSettingTest
