// The shipped setting group: its two volume sliders and the volumes it applies to the live sound
// manager's sources.
#include "game/Utilities/DebugSetting/SoundVolumeSetting.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "game/Utilities/Sound/SoundTypes.h"
#include "tests/game/Utilities/DebugSetting/DebugSettingFixture.h"

#include <gtest/gtest.h>

namespace DebugSettingTest {
namespace {

using Quenwick::Utilities::DebugSetting::SoundVolumeSetting;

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

// The sound manager with its effects source on its own object and its music source on a child.
json SoundManagerObject() {
    return {{"name", "Sound"},
            {"components",
             {{{"type", "AudioSource"}},
              {{"type", "SoundManager"}, {"fields", {{"musicAudioSource", {{"object", "Sound/Music"}}}}}}}},
            {"children", {{{"name", "Music"}, {"components", {{{"type", "AudioSource"}}}}}}}};
}

class VolumeMenu : public MenuBuild {
public:
    explicit VolumeMenu(bool withSoundManager) {
        Engine::RegisterAudioTypes(runtime.types());
        Quenwick::Utilities::Sound::RegisterSoundTypes(runtime.types());
        json objects = json::array({MenuWithGroups("Menu", json::array({VolumeGroup()}))});
        if (withSoundManager)
            objects.push_back(SoundManagerObject());
        Open(objects);
    }
    // The manager's object survives the load in the persistent scene.
    Engine::AudioSource& soundSource() {
        return *runtime.persistentScene().FindRoot("Sound")->GetComponent<Engine::AudioSource>();
    }
    Engine::AudioSource& musicSource() {
        Engine::Transform* music = runtime.persistentScene().FindRoot("Sound")->transform().Find("Music");
        return *music->gameObject().GetComponent<Engine::AudioSource>();
    }
};

TEST(SoundVolumeSettingTest, SlidersStartAtFullVolumeUnderTheirKeys) {
    VolumeMenu build(false);
    build.store->SetFloat(std::string(SoundVolumeSetting::MusicVolumeKey), 0.5f);
    build.Reload();

    EXPECT_EQ(build.Get<Engine::Text>(Group + "/Sound/Title").text(), SoundVolumeSetting::SoundVolumeKey);
    EXPECT_EQ(build.Shown(Group + "/Sound"), "1");
    EXPECT_EQ(build.Shown(Group + "/Music"), "0.5");
}

TEST(SoundVolumeSettingTest, ApplySetsTheStoredVolumesOnTheSoundManagersSources) {
    VolumeMenu build(true);
    build.Bar(Group + "/Sound").DragTo(0.25f);
    build.Get<Engine::InputField>(Group + "/Music/Input").Type("0.75");

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    EXPECT_FLOAT_EQ(build.soundSource().volume(), 0.25f);
    EXPECT_FLOAT_EQ(build.musicSource().volume(), 0.75f);
}

TEST(SoundVolumeSettingTest, ApplyWithoutASoundManagerStillSaves) {
    VolumeMenu build(false);
    build.Bar(Group + "/Sound").DragTo(0.25f);

    build.Get<DebugSettingMenu>("Menu").ApplySettings();

    EXPECT_EQ(build.store->GetFloat(std::string(SoundVolumeSetting::SoundVolumeKey)), 0.25f);
}

} // namespace
} // namespace DebugSettingTest
