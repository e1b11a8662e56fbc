// The sound manager loaded from content with a recording audio backend: keys play their clips as
// one-shots, bad keys and numbers play nothing and warn, a second manager removes itself, and the
// manager with its table survives a scene load.
#include "game/Utilities/Sound/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/SceneManager.h"
#include "game/Utilities/Sound/SoundTypes.h"
#include "game/Utilities/TemporaryContent.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Quenwick::Utilities::Sound {
namespace {

using Engine::LogLevel;
using Engine::RecordingAudioBackend;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A mono 16-bit clip of a tenth of a second, as a WAV file's bytes.
std::string ShortWav() {
    const std::uint32_t sampleRate = 8000;
    // A tenth of 8000 samples is 800, at two bytes each: 1600 bytes.
    const std::uint32_t dataBytes = sampleRate / 10 * 2;
    std::string bytes;
    // Writes the lowest byte first, as WAV needs, whatever the byte order of the machine: 1636 in
    // four bytes becomes 64 06 00 00 in hex.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    bytes += "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples, 1636 in all.
    put(36 + dataBytes, 4);
    // The space at the end belongs to the four-character chunk name.
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(sampleRate, 4);
    // Bytes per second: 8000 samples of two bytes make 16000. It has to change along with the
    // channel count or sample width written around it.
    put(sampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    bytes += std::string(dataBytes, '\0');
    return bytes;
}

std::string Clip(const std::string& name) {
    return R"({"asset": "Sounds/)" + name + R"(.wav"})";
}

// The name serves both as the object's name and as the start of the path to its Music child, so
// the two cannot drift apart. The table holds odd rows on purpose: "silent" has no clips, "holey"
// has one null clip, and "death" comes twice, the second time with the clip "other".
std::string Manager(const std::string& name) {
    // Both audio sources have playOnAwake off, so that the recording holds just what a test asks
    // for.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "SoundManager", "fields": {
            "musicAudioSource": {"object": ")" +
           name + R"(/Music"},
            "musics": [)" +
           Clip("theme") + R"(],
            "sounds": [
                {"key": "death", "clip": [)" +
           Clip("death") + R"(]},
                {"key": "yay", "clip": [)" +
           Clip("yay") + R"(]},
                {"key": "coffee_sip", "clip": [)" +
           Clip("coffee_sip") + R"(]},
                {"key": "spank", "clip": [)" +
           Clip("spank1") + "," + Clip("spank2") + "," + Clip("spank3") + R"(]},
                {"key": "silent", "clip": []},
                {"key": "holey", "clip": [null]},
                {"key": "death", "clip": [)" +
           Clip("other") + R"(]}]}}],
        "children": [{"name": "Music", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}]})";
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() : content({"Boot2", "Level"}) {
        for (const char* clip :
             {"theme", "death", "yay", "coffee_sip", "spank1", "spank2", "spank3", "other"})
            content.Write(std::string("Sounds/") + clip + ".wav", ShortWav());
        // Two managers in one scene, in this order: the tests expect the first to serve and Copy
        // to be removed.
        content.Write("Scenes/Boot2.json",
                      R"({"objects": [)" + Manager("SoundManager") + "," + Manager("Copy") + "]}");
        // Level brings a manager of its own, so that loading it puts a newcomer beside the
        // surviving one.
        content.Write("Scenes/Level.json", R"({"objects": [)" + Manager("SoundManager") + "]}");
        Engine::RegisterAudioTypes(runtime.types());
        RegisterSoundTypes(runtime.types());
        Engine::Audio::Install(runtime, std::make_unique<RecordingAudioBackend>());
        content.InstallIn(runtime);
        // Has to come before the load, since the warning about the repeated "death" key is logged
        // while the scene is loaded.
        runtime.log().AddSink(logged);
        Load("Boot2");
    }

    // Two frames follow the request, and tests look at the scene only after both; by then the
    // surplus manager is expected to be gone.
    void Load(const char* scene) {
        Engine::SceneManager::Of(runtime).LoadScene(scene);
        runtime.Frame(1.0f / 60);
        runtime.Frame(1.0f / 60);
    }

    RecordingAudioBackend& backend() {
        // The cast is unchecked and relies on the constructor having installed a
        // RecordingAudioBackend.
        return static_cast<RecordingAudioBackend&>(Engine::Audio::Of(runtime).backend());
    }

    // "action source clip" of every recorded call since the last one.
    std::vector<std::string> TakePlays() {
        std::vector<std::string> plays;
        // Every action but a one-shot gets the prefix "other", so starting and stopping music
        // differ only in the clip.
        for (const auto& entry : backend().entries())
            plays.push_back(
                std::string(entry.action == RecordingAudioBackend::Action::PlayOneShot ? "once " : "other ") +
                entry.source + " " + entry.clip);
        backend().Clear();
        return plays;
    }

    GameTest::TemporaryContent content;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();
};

TEST_F(SoundManagerTest, TheGamesKeysPlayTheirFirstClipOnceEach) {
    SoundManager& manager = *SoundManager::Instance();
    manager.PlaySound("death", 0);
    manager.PlaySound("yay", 0);
    manager.PlaySound("coffee_sip", 0);

    // ElementsAre wants exactly these entries in this order, so it also shows that nothing was
    // played while the scene loaded.
    EXPECT_THAT(TakePlays(), ElementsAre("once SoundManager death", "once SoundManager yay",
                                         "once SoundManager coffee_sip"));
}

TEST_F(SoundManagerTest, ADuplicateKeyKeepsItsFirstEntryAndWarnsOnce) {
    SoundManager::Instance()->PlaySound("death", 0);

    EXPECT_THAT(TakePlays(), ElementsAre("once SoundManager death"));
    // The text names the object, so a warning from Copy, which is built from the same table, would
    // not be counted here.
    EXPECT_EQ(logged->Count(LogLevel::Warning,
                            "Sound key \"death\" appears more than once in the sound table of "
                            "SoundManager; the first entry is kept"),
              1);
}

TEST_F(SoundManagerTest, MissingKeysAndClipNumbersPlayNothingAndWarnNamingTheKey) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to a plain function pointer.
        void (*play)(SoundManager&);
        // Null means that the call must log nothing at all.
        const char* warning;
    };
    // "yay" has one clip, number 0, so 1 is the first number past the end. "holey" differs from
    // "silent": its number 0 exists but holds no clip, so it plays nothing without a warning.
    const Case cases[] = {
        {"unknown key", [](SoundManager& m) { m.PlaySound("boo", 0); },
         "Sound key \"boo\" is not in the sound table"},
        {"unknown key at random", [](SoundManager& m) { m.PlayRandomSound("boo"); },
         "Sound key \"boo\" is not in the sound table"},
        {"number past the clips", [](SoundManager& m) { m.PlaySound("yay", 1); },
         "Sound key \"yay\" has no clip number 1"},
        {"negative number", [](SoundManager& m) { m.PlaySound("yay", -1); },
         "Sound key \"yay\" has no clip number -1"},
        {"no clips at random", [](SoundManager& m) { m.PlayRandomSound("silent"); },
         "Sound key \"silent\" has no clips"},
        {"no clips by number", [](SoundManager& m) { m.PlaySound("silent", 0); },
         "Sound key \"silent\" has no clip number 0"},
        {"an empty entry is silent", [](SoundManager& m) { m.PlaySound("holey", 0); }, nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Drops the warnings of the scene load and of the row before, so that the single entry
        // expected below belongs to this row.
        logged->Clear();
        row.play(*SoundManager::Instance());

        EXPECT_THAT(TakePlays(), IsEmpty());
        if (row.warning == nullptr) {
            EXPECT_THAT(logged->Entries(), IsEmpty());
        } else {
            ASSERT_EQ(logged->Entries().size(), 1u);
            EXPECT_EQ(logged->Count(LogLevel::Warning, row.warning), 1);
        }
    }
}

TEST_F(SoundManagerTest, ARandomSoundPicksEveryClipOfItsKeyAlike) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 300; ++i)
        SoundManager::Instance()->PlayRandomSound("spank");
    for (const auto& entry : backend().entries())
        ++picks[entry.clip];

    // A clip that was never picked has no entry in the map, and the loop below would miss it; the
    // size check catches that.
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [clip, count] : picks)
        EXPECT_NEAR(count, 100, 30) << clip;
}

TEST_F(SoundManagerTest, MusicPlaysOnItsOwnSourceAndStops) {
    SoundManager::Instance()->PlayRandomMusic();
    SoundManager::Instance()->StopMusic();

    // "theme" is the only music, so the random pick is certain. The stop is recorded with an empty
    // clip, hence the space at the end of the second text.
    EXPECT_THAT(TakePlays(), ElementsAre("other SoundManager/Music theme", "other SoundManager/Music "));
}

TEST_F(SoundManagerTest, TheManagerCreatedFirstServesAndASecondRemovesItsObject) {
    EXPECT_EQ(SoundManager::Instance()->gameObject().name(), "SoundManager");
    // The whole object has to go, not just its SoundManager component.
    EXPECT_EQ(runtime.activeScene().FindRoot("Copy"), nullptr);
    EXPECT_EQ(runtime.FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, TheManagerAndItsTableSurviveASceneLoad) {
    SoundManager* first = SoundManager::Instance().Get();

    Load("Level");

    // The manager in Level has the same object name, so only the pointer can tell the survivor
    // from the newcomer.
    EXPECT_EQ(SoundManager::Instance().Get(), first);
    EXPECT_EQ(runtime.FindObjectsOfType<SoundManager>().size(), 1u);
    // Played through the old pointer to show that the table and its clips are still usable after
    // the first scene is gone.
    first->PlaySound("yay", 0);
    EXPECT_THAT(TakePlays(), ElementsAre("once SoundManager yay"));
}

} // namespace
} // namespace Quenwick::Utilities::Sound
