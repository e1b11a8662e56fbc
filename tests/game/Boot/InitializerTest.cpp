// The boot loader in its boot scene, loaded from content: the progress display, the version record,
// the load of the stored level through the level list, and a level that cannot load.
#include "game/Boot/Initializer.h"

#include "engine/analytics/AnalyticsServices.h"
#include "engine/content/SceneManager.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/EngineSystem.h"
#include "engine/settings/MemorySettingsBackend.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Utilities/TemporaryContent.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quenwick::Velmora {
namespace {

using Engine::LogLevel;

constexpr float Frame = 1.0f / 60;
constexpr const char* ApplicationVersion = "1.4.0";

constexpr const char* BootScene = R"({"objects": [{"name": "Boot",
    "components": [{"type": "Initializer", "fields": {
        "progressText": {"object": "Boot/ProgressText"},
        "progressSliderImage": {"object": "Boot/ProgressBar"}}}],
    "children": [
        {"name": "ProgressText", "components": [{"type": "Text"}]},
        {"name": "ProgressBar", "components": [{"type": "Image"}]}]}]})";

// Settings kept in memory that count their writes, by key.
class CountingBackend final : public Engine::SettingsBackend {
public:
    std::optional<Engine::SettingsValue> Get(std::string_view key) const override { return values.Get(key); }
    void Set(std::string_view key, const Engine::SettingsValue& value) override {
        ++writes[std::string(key)];
        values.Set(key, value);
    }
    bool Has(std::string_view key) const override { return values.Has(key); }
    void Delete(std::string_view key) override { values.Delete(key); }

    std::map<std::string, int> writes;

private:
    Engine::MemorySettingsBackend values;
};

// What stands behind the list's fifth entry, "Level5".
enum class FifthLevel { Playable, NotInBuild, Broken };

// A build of the boot scene and five levels, with the stored level index and version set before
// the boot scene loads.
class BootScreen {
public:
    BootScreen(std::optional<int> storedIndex, std::optional<std::string> storedVersion,
               FifthLevel fifth = FifthLevel::Playable)
        : content(fifth == FifthLevel::NotInBuild
                      ? std::vector<std::string>{"Level1", "Level2", "Level3", "Level4"}
                      : std::vector<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5"}) {
        for (const char* level : {"Level1", "Level2", "Level3", "Level4", "Level5"})
            content.Write(std::string("Scenes/") + level + ".json", R"({"objects": []})");
        if (fifth == FifthLevel::Broken)
            content.Write("Scenes/Level5.json", R"({"objects": [)");
        content.Write("Scenes/Boot.json", BootScene);
        content.Write("Resources/ScriptableObjects/Levels.json",
                      R"({"type": "LevelList", "fields": {"levels": [{"levelName": "Level1"},
                          {"levelName": "Level2"}, {"levelName": "Level3"}, {"levelName": "Level4"},
                          {"levelName": "Level5"}]}})");
        Engine::RegisterCoreTypes(runtime.types());
        Engine::RegisterUiTypes(runtime.types());
        RegisterGameTypes(runtime.types());
        auto counting = std::make_unique<CountingBackend>();
        backend = counting.get();
        store = &runtime.AddService(std::make_unique<Engine::SettingsStore>(std::move(counting)));
        if (storedIndex)
            store->SetInt(LevelSystem::LevelList::IndexKey, *storedIndex);
        if (storedVersion)
            store->SetString(Initializer::GameVersionKey, *storedVersion);
        backend->writes.clear();
        Engine::InstallRecordingAnalytics(runtime);
        runtime.time().SetApplicationVersion(ApplicationVersion);
        runtime.log().AddSink(logged);
        content.InstallIn(runtime);
        Engine::SceneManager::Of(runtime).LoadScene("Boot");
        runtime.Frame(Frame);
        progressText = runtime.FindObjectOfType<Engine::Text>();
        progressBar = runtime.FindObjectOfType<Engine::Image>();
    }

    // Runs frames until a level scene is active or the boot scene reports that it cannot load one,
    // giving the engine's background read the time it needs.
    void RunUntilTheLevelOrAnError() {
        for (int i = 0; i < 5000; ++i) {
            runtime.Frame(Frame);
            if (Engine::SceneManager::Of(runtime).activeSceneName() != "Boot" ||
                progressText->text().starts_with("Cannot"))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the boot scene neither loaded a level nor reported an error";
    }

    GameTest::TemporaryContent content;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();
    CountingBackend* backend = nullptr;
    Engine::SettingsStore* store = nullptr;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> progressBar;
};

TEST(InitializerTest, ShowsTheProgressAsAFilledImageAndAWholePercentage) {
    struct Case {
        float progress;
        float fill;
        const char* text;
    };
    // 12.5 rounds to the even 12; from 0.9 the held load waits only for activation.
    for (const Case& shown :
         {Case{0.5f, 0.5f, "50%"}, Case{0.125f, 0.125f, "12%"}, Case{0.9f, 1.0f, "100%"}}) {
        BootScreen boot(std::nullopt, std::nullopt);
        boot.runtime.FindObjectOfType<Initializer>()->ShowProgress(shown.progress);

        EXPECT_FLOAT_EQ(boot.progressBar->fillAmount(), shown.fill) << shown.progress;
        EXPECT_EQ(boot.progressText->text(), shown.text) << shown.progress;
    }
}

// Sits last before the scene manager at the end of each frame, where the scene switch happens: it
// notes what the boot screen shows then, and in the frame in which the load starts it holds the main
// thread long enough for the engine's background read to finish, so that the scene manager finds the
// level read in that very frame and would switch to it at once, were its activation not held back.
class BootScreenWatch final : public Engine::EngineSystem {
public:
    explicit BootScreenWatch(BootScreen& boot) : boot_(boot) {}

    void EndOfFrame() override {
        if (!boot_.progressText)
            return;
        const std::string shown = boot_.progressText->text();
        if (shown.empty())
            return;
        seen.push_back(shown + " " + std::to_string(boot_.progressBar->fillAmount()));
        if (!heldOnce_) {
            heldOnce_ = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    // "text fill" of each frame the boot screen showed a load, in order.
    std::vector<std::string> seen;

private:
    BootScreen& boot_;
    bool heldOnce_ = false;
};

TEST(InitializerTest, TheLevelTakesOverOnlyOnceTheScreenShowsTheLoadComplete) {
    BootScreen boot(4, std::nullopt);
    auto& watch =
        boot.runtime.AddService(std::make_unique<BootScreenWatch>(boot), Engine::SystemPhase::Scenes - 1);
    boot.RunUntilTheLevelOrAnError();

    ASSERT_EQ(Engine::SceneManager::Of(boot.runtime).activeSceneName(), "Level5");
    // The read may be done before the screen first looks at it, so a "0%" frame is not certain.
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_EQ(watch.seen.back(), "100% " + std::to_string(1.0f));
    for (std::size_t i = 0; i + 1 < watch.seen.size(); ++i)
        EXPECT_EQ(watch.seen[i], "0% " + std::to_string(0.0f)) << i;
}

TEST(InitializerTest, LoadsTheStoredLevelAsTheLevelListReadsIt) {
    struct Case {
        std::optional<int> storedIndex;
        const char* level;
        // The index stored once the level is loaded; nothing when the store is not written.
        std::optional<int> stored;
    };
    // An index outside the list is folded into it, as every read of the list does, and the folded
    // index is stored: the level played is the one whose number is shown and reported.
    const Case cases[] = {{std::nullopt, "Level1", std::nullopt},
                          {4, "Level5", std::nullopt},
                          {7, "Level3", 2},
                          {-1, "Level5", 4},
                          {std::numeric_limits<int>::max(), "Level3", 2}};
    for (const Case& load : cases) {
        SCOPED_TRACE(load.level);
        BootScreen boot(load.storedIndex, std::nullopt);
        boot.RunUntilTheLevelOrAnError();

        EXPECT_EQ(Engine::SceneManager::Of(boot.runtime).activeSceneName(), load.level);
        EXPECT_EQ(boot.runtime.time().targetFrameRate(), 60);
        EXPECT_EQ(boot.logged->Count(LogLevel::Info, "Enabling data collection."), 1);
        const std::string key(LevelSystem::LevelList::IndexKey);
        EXPECT_EQ(boot.backend->writes[key], load.stored ? 1 : 0);
        if (load.stored) {
            EXPECT_EQ(boot.store->GetInt(key), *load.stored);
        }
    }
}

TEST(InitializerTest, RecordsTheApplicationVersionOnlyWhenItDiffers) {
    struct Case {
        std::optional<std::string> stored;
        int writes;
    };
    for (const Case& start : {Case{std::nullopt, 1}, Case{"1.3.9", 1}, Case{ApplicationVersion, 0}}) {
        SCOPED_TRACE(start.stored.value_or("nothing stored"));
        BootScreen boot(std::nullopt, start.stored);
        boot.runtime.Frame(Frame);

        EXPECT_EQ(Initializer::GameVersion(), ApplicationVersion);
        EXPECT_EQ(boot.backend->writes[std::string(Initializer::GameVersionKey)], start.writes);
    }
}

TEST(InitializerTest, ShowsWhyALevelCannotLoadInsteadOfWaiting) {
    struct Case {
        FifthLevel fifth;
        // The reason shown after the scene's name; a read error's own words follow the prefix.
        std::string reason;
    };
    for (const Case& failure :
         {Case{FifthLevel::NotInBuild, "it is not in the build"}, Case{FifthLevel::Broken, ""}}) {
        SCOPED_TRACE(failure.fifth == FifthLevel::NotInBuild ? "not in the build" : "broken");
        BootScreen boot(4, std::nullopt, failure.fifth);
        boot.RunUntilTheLevelOrAnError();

        const std::string shown = boot.progressText->text();
        const std::string prefix = "Cannot load level scene \"Level5\": ";
        EXPECT_TRUE(shown.starts_with(prefix + failure.reason)) << shown;
        EXPECT_GT(shown.size(), prefix.size());
        EXPECT_EQ(boot.logged->Count(LogLevel::Error, shown), 1);
        EXPECT_EQ(Engine::SceneManager::Of(boot.runtime).activeSceneName(), "Boot");
    }
}

} // namespace
} // namespace Quenwick::Velmora
