// The win screen loaded from content and opened as the finish line opens it, from a delayed call of
// the tween engine: its labels, the multiplier countdown, the coin flights of a claim frame by frame
// (labels, counter, coins, sounds, stored balance, buttons and the next level's load), and how an
// award splits into coins.
#include "game/UI/WinMenu.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/LevelSystem/LevelList.h"
#include "game/UI/CoinFlight.h"
#include "game/Utilities/ResourceManagers/ResourceKeys.h"
#include "game/Utilities/TemporaryContent.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Quenwick::Utilities::ResourceManagers::ResourceKeys;
using Quenwick::Velmora::LevelSystem::LevelList;
using ::testing::ElementsAreArray;

constexpr float Frame = 1.0f / 60;
// Slack for the sums of float frame deltas.
constexpr double Epsilon = 1e-4;

// The menu's layout: every designer field set, buttons bound by method name as content binds them.
constexpr const char* WinMenuTemplate = R"({"template": {
    "name": "WinMenu",
    "components": [{"type": "WinMenu", "fields": {
        "scoreText": {"object": "WinMenu/ScoreText"},
        "levelText": {"object": "WinMenu/LevelText"},
        "AdText": {"object": "WinMenu/AdText"},
        "AdFactorText": {"object": "WinMenu/AdFactorText"},
        "earnedCoinText": {"object": "WinMenu/EarnedCoinText"},
        "networkErrorText": {"object": "WinMenu/NetworkErrorText"},
        "claimButton": {"object": "WinMenu/ClaimButton"},
        "AdButton": {"object": "WinMenu/AdButton"},
        "adAnimation": {"object": "WinMenu/AdOffer"},
        "rankAnimation": {"object": "WinMenu/RankingPanel"},
        "spawnPoint": {"object": "WinMenu/SpawnPoint"},
        "endPoint": {"object": "WinMenu/EndPoint"},
        "coinPrefab": {"asset": "Resources/Menus/Coin.json"},
        "stars": [{"object": "WinMenu/Star"}],
        "rankingPanel": {"object": "WinMenu/RankingPanel"},
        "rankings": [{"object": "WinMenu/RankingPanel/Rank1"}]}}],
    "children": [
        {"name": "ScoreText", "components": [{"type": "RichText"}]},
        {"name": "LevelText", "components": [{"type": "RichText"}]},
        {"name": "AdText", "components": [{"type": "RichText"}]},
        {"name": "AdFactorText", "components": [{"type": "Text"}]},
        {"name": "EarnedCoinText", "components": [{"type": "RichText"}]},
        {"name": "NetworkErrorText", "components": [{"type": "Text"}]},
        {"name": "ClaimButton", "components": [
            {"type": "Button", "fields": {"onClick": [{"target": {"object": "WinMenu"}, "method": "ClaimCoins"}]}}]},
        {"name": "AdButton", "scale": [1.2, 1.2, 1.2], "components": [
            {"type": "Button", "fields": {"onClick": [{"target": {"object": "WinMenu"}, "method": "ShowAd"}]}},
            {"type": "Animator"}]},
        {"name": "AdOffer", "components": [{"type": "Animator"}]},
        {"name": "SpawnPoint", "position": [540, 900, 0]},
        {"name": "EndPoint", "position": [900, 1800, 0]},
        {"name": "Star", "components": [{"type": "Image"}]},
        {"name": "RankingPanel", "components": [{"type": "Animator"}],
         "children": [{"name": "Rank1", "active": false}]}]}})";

constexpr const char* CoinTemplate = R"({"template": {"name": "Coin", "components": [{"type": "Image"}]}})";

constexpr const char* BootScene = R"({"objects": [{"name": "SoundManager", "components": [
    {"type": "AudioSource", "fields": {"playOnAwake": false}},
    {"type": "SoundManager", "fields": {"sounds": [{"key": "coin", "clip": [{"asset": "Sounds/coin.clip"}]}]}}]}]})";

// One value of a watched state from the time it took it, in seconds since the menu opened.
struct Change {
    double at;
    std::string value;
};

// The values of `changes`, in order, for readable failures; their times are checked apart.
std::vector<std::string> Values(const std::vector<Change>& changes) {
    std::vector<std::string> values;
    for (const Change& change : changes)
        values.push_back(change.value);
    return values;
}

// Each change must come at its time, or in the frame that reaches it.
void ExpectChanges(const std::vector<Change>& actual, const std::vector<Change>& expected,
                   const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_THAT(Values(actual), ElementsAreArray(Values(expected)));
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_GE(actual[i].at, expected[i].at - Epsilon) << actual[i].value;
        EXPECT_LT(actual[i].at, expected[i].at + Frame + Epsilon) << actual[i].value;
    }
}

// A level list of three levels and a boot scene holding the sound manager, with the win menu
// template among the resources; the stored level index and coin balance are set before it opens.
class WinMenuScreen {
public:
    WinMenuScreen(int storedIndex, int storedBalance) : content({"Level1", "Level2", "Level3"}) {
        for (const char* level : {"Level1", "Level2", "Level3"})
            content.Write(std::string("Scenes/") + level + ".json", R"({"objects": []})");
        content.Write("Scenes/Boot.json", BootScene);
        content.Write("Sounds/coin.clip", "");
        content.Write("Resources/ScriptableObjects/Levels.json",
                      R"({"type": "LevelList", "fields": {"levels": [
                          {"levelName": "Level1"}, {"levelName": "Level2"}, {"levelName": "Level3"}]}})");
        content.Write("Resources/Menus/WinMenu.json", WinMenuTemplate);
        content.Write("Resources/Menus/Coin.json", CoinTemplate);
        RegisterTypes();
        Engine::Audio::Install(runtime, std::make_unique<Engine::RecordingAudioBackend>());
        Engine::TweenEngine::Install(runtime);
        store = &runtime.AddService(Engine::SettingsStore::InMemory());
        store->SetInt(LevelList::IndexKey, storedIndex);
        store->SetInt(ResourceKeys::Coin, storedBalance);
        runtime.log().AddSink(logged);
        content.InstallIn(runtime);
        Engine::SceneManager::Of(runtime).LoadScene("Boot");
        runtime.Frame(Frame);
    }

    // Opens the menu with Initialize(rank, false, 1) from a delayed call, as the finish line does,
    // and runs the frame in which it opens.
    WinMenu& Open(int rank) {
        Engine::TweenEngine::Of(runtime).DelayedCall(
            0.0f,
            [this, rank] {
                auto* menuTemplate = Engine::Resources::Of(runtime).Load<Engine::Template>("Menus/WinMenu");
                if (menuTemplate == nullptr)
                    return;
                Engine::GameObject& made = Engine::Instantiate(*menuTemplate);
                menuObject = &made;
                made.GetComponent<WinMenu>()->Initialize(rank, false, 1);
                openedAt = runtime.time().unscaledTimeExact();
            },
            true);
        runtime.Frame(Frame);
        if (!menuObject)
            throw std::runtime_error("the menu did not open: " + LoggedLines());
        return *menuObject->GetComponent<WinMenu>();
    }

    Engine::Button& Button(const char* name) const { return *Child(name).GetComponent<Engine::Button>(); }

    Engine::GameObject& Child(const char* name) const {
        for (std::size_t i = 0; i < menuObject->childCount(); ++i)
            if (menuObject->GetChild(i).name() == name)
                return menuObject->GetChild(i);
        throw std::runtime_error(std::string("no child ") + name);
    }

    std::vector<Engine::GameObject*> Coins() const {
        std::vector<Engine::GameObject*> coins;
        if (menuObject)
            for (std::size_t i = 0; i < menuObject->childCount(); ++i)
                if (menuObject->GetChild(i).name() == "Coin")
                    coins.push_back(&menuObject->GetChild(i));
        return coins;
    }

    // Runs `seconds` of frames, recording every change of the watched states.
    void Run(double seconds) {
        Sample();
        for (double run = 0.0; run < seconds - Epsilon; run += Frame) {
            runtime.Frame(Frame);
            Sample();
        }
    }

    const std::vector<Change>& Changes(const std::string& state) { return changes[state]; }

    // Every sound played since the menu opened, by clip name.
    std::vector<Change> Sounds() {
        std::vector<Change> sounds;
        const auto& backend =
            static_cast<Engine::RecordingAudioBackend&>(Engine::Audio::Of(runtime).backend());
        for (const auto& entry : backend.Only(Engine::RecordingAudioBackend::Action::PlayOneShot))
            sounds.push_back({entry.time - openedAt, entry.clip});
        return sounds;
    }

    // Every line written to the log, for failures that the content or the menu reported there.
    std::string LoggedLines() const {
        std::string lines;
        for (const auto& entry : logged->Entries())
            lines += "\n" + entry.text;
        return lines;
    }

    GameTest::TemporaryContent content;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();
    Engine::SettingsStore* store = nullptr;
    Engine::Ref<Engine::GameObject> menuObject;

private:
    void RegisterTypes() {
        Engine::RegisterCoreTypes(runtime.types());
        Engine::RegisterUiTypes(runtime.types());
        Engine::RegisterAudioTypes(runtime.types());
        Engine::RegisterAnimationTypes(runtime.types());
        Quenwick::Velmora::RegisterGameTypes(runtime.types());
        // A silent clip of a tenth of a second; only its name shows in the recording.
        runtime.types().RegisterFileLoader(".clip", [](const std::string&, std::string&) {
            return std::make_unique<Engine::AudioClip>(8000, 1, std::vector<std::int16_t>(800));
        });
    }

    // The watched states as the player and the store see them; a widget gone with its menu is not read.
    std::map<std::string, std::optional<std::string>> State() {
        const auto label = [this](const char* name) -> std::optional<std::string> {
            if (!menuObject)
                return std::nullopt;
            return Child(name).GetComponent<Engine::Text>()->text();
        };
        const auto button = [this](const char* name) -> std::optional<std::string> {
            if (!menuObject)
                return std::nullopt;
            const Engine::Button& widget = Button(name);
            if (!widget.gameObject().activeInHierarchy())
                return "hidden";
            return widget.interactable() ? "ready" : "locked";
        };
        return {
            {"award", label("EarnedCoinText")},
            {"counter", label("ScoreText")},
            {"factor", label("AdFactorText")},
            {"offer", label("AdText")},
            {"level", label("LevelText")},
            {"claim", button("ClaimButton")},
            {"ad", button("AdButton")},
            {"coins", std::to_string(Coins().size())},
            {"scene", Engine::SceneManager::Of(runtime).activeSceneName()},
            {"index", std::to_string(store->GetInt(LevelList::IndexKey))},
            {"balance", std::to_string(store->GetInt(ResourceKeys::Coin))},
        };
    }

    void Sample() {
        const double at = runtime.time().unscaledTimeExact() - openedAt;
        for (const auto& [name, value] : State()) {
            std::vector<Change>& list = changes[name];
            if (value && (list.empty() || list.back().value != *value))
                list.push_back({at, *value});
        }
    }

    double openedAt = 0.0;
    std::map<std::string, std::vector<Change>> changes;
};

TEST(WinMenuTest, OpensWithTheRanksAwardAndCountsTheMultiplierDownToX3) {
    WinMenuScreen screen(0, 0);
    WinMenu& menu = screen.Open(1);
    screen.Run(10.0);

    ExpectChanges(screen.Changes("award"), {{0, "+500"}}, "award");
    ExpectChanges(screen.Changes("counter"), {{0, "0"}}, "counter");
    ExpectChanges(screen.Changes("level"), {{0, "LEVEL 1"}}, "level");
    ExpectChanges(screen.Changes("factor"), {{0, "X6"}, {2, "X5"}, {4, "X4"}, {6, "X3"}}, "factor");
    ExpectChanges(screen.Changes("offer"), {{0, "+3000"}, {2, "+2500"}, {4, "+2000"}, {6, "+1500"}}, "offer");
    // Shown in the frame the menu opens in, and not hidden again by its first frame.
    ExpectChanges(screen.Changes("claim"), {{0, "ready"}}, "claim");
    ExpectChanges(screen.Changes("ad"), {{0, "ready"}}, "ad");
    EXPECT_FALSE(menu.IsInvoking("DecreaseAdFactor"));
}

TEST(WinMenuTest, ARankWithoutAnAwardOffersNothingAndItsClaimStillMovesOn) {
    for (const int rank : {0, 5}) {
        SCOPED_TRACE(rank);
        WinMenuScreen screen(2, 0);
        screen.Open(rank);
        screen.Button("ClaimButton").Click();
        screen.Run(1.5);

        ExpectChanges(screen.Changes("award"), {{0, "+0"}}, "award");
        ExpectChanges(screen.Changes("offer"), {{0, "+0"}}, "offer");
        ExpectChanges(screen.Changes("level"), {{0, "LEVEL 3"}}, "level");
        ExpectChanges(screen.Changes("counter"), {{0, "0"}}, "counter");
        // Past the last level the list goes on with the second one.
        ExpectChanges(screen.Changes("scene"), {{0, "Boot"}, {1.0, "Level2"}}, "scene");
        EXPECT_TRUE(screen.Sounds().empty());
    }
}

struct ClaimCase {
    const char* name;
    int rank;
    // "ClaimButton" takes the plain award, "AdButton" the multiplied one.
    const char* button;
    std::vector<Change> award;
    // Every coin's landing in the counter; the coins in the air follow it, and the stored balance
    // takes the whole flight at its last landing.
    std::vector<Change> counter;
    std::vector<Change> sounds;
    std::vector<Change> factor;
    std::vector<Change> ad;
    // A multiplied claim stops the offer's animation and sets the button back to its own size.
    bool offerStopped;
    double loadAt;
};

const ClaimCase claimCases[] = {
    {"PlainClaimOf500",
     1,
     "ClaimButton",
     {{0, "+500"}, {0.2, "+400"}, {0.4, "+300"}, {0.6, "+200"}, {0.8, "+100"}, {1.0, "+0"}},
     {{0, "0"}, {1.9, "100"}, {2.1, "200"}, {2.3, "300"}, {2.5, "400"}, {2.7, "500"}},
     {{0.4, "coin"}, {0.8, "coin"}, {1.0, "coin"}},
     // The countdown goes on while the coins fly.
     {{0, "X6"}, {2, "X5"}},
     {{0, "locked"}},
     false,
     3.7},
    {"X6ClaimOf500",
     1,
     "AdButton",
     {{0, "+500"},
      {0.2, "+2500"},
      {0.4, "+2000"},
      {0.6, "+1500"},
      {0.8, "+1000"},
      {1.0, "+500"},
      {1.2, "+0"}},
     {{0, "0"}, {1.9, "500"}, {2.1, "1000"}, {2.3, "1500"}, {2.5, "2000"}, {2.7, "2500"}, {2.9, "3000"}},
     {{0.4, "coin"}, {0.8, "coin"}, {1.2, "coin"}},
     {{0, "X6"}},
     {{0, "locked"}, {3.0, "ready"}},
     true,
     3.9},
    {"X6ClaimOf200",
     4,
     "AdButton",
     {{0, "+200"}, {0.2, "+700"}, {0.4, "+200"}, {0.6, "+0"}},
     {{0, "0"}, {1.9, "500"}, {2.1, "1000"}, {2.3, "1200"}},
     {{0.6, "coin"}},
     {{0, "X6"}},
     {{0, "locked"}, {3.0, "ready"}},
     true,
     3.3},
};

void PrintTo(const ClaimCase& claim, std::ostream* out) {
    *out << claim.name;
}

class WinMenuClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(WinMenuClaimTest, FliesTheAwardIntoTheCounterThenLoadsTheNextLevel) {
    const ClaimCase& claim = GetParam();
    constexpr int storedBalance = 250;
    WinMenuScreen screen(0, storedBalance);
    screen.Open(claim.rank);
    screen.Button(claim.button).Click();

    const std::vector<Engine::GameObject*> coins = screen.Coins();
    ASSERT_EQ(coins.size(), claim.counter.size() - 1);
    const Engine::Vector3 spawnPoint = screen.Child("SpawnPoint").transform().position();
    for (const Engine::GameObject* coin : coins) {
        const Engine::Vector3 offset = coin->transform().position() - spawnPoint;
        EXPECT_TRUE(offset.x >= -164 && offset.x <= 163 && offset.y >= -164 && offset.y <= 163 &&
                    offset.z == 0);
        EXPECT_EQ(coin->transform().localScale(), Engine::Vector3(0.0f));
    }
    EXPECT_EQ(screen.Child("AdOffer").GetComponent<Engine::Animator>()->enabled(), !claim.offerStopped);
    EXPECT_EQ(screen.Child("AdButton").transform().localScale(),
              Engine::Vector3(claim.offerStopped ? 1.0f : 1.2f));
    screen.Run(claim.loadAt + 0.5);

    std::vector<Change> inTheAir;
    for (std::size_t i = 0; i < claim.counter.size(); ++i)
        inTheAir.push_back({claim.counter[i].at, std::to_string(coins.size() - i)});
    const Change& landed = claim.counter.back();
    const std::vector<Change> balance = {
        {0, std::to_string(storedBalance)},
        {landed.at, std::to_string(storedBalance + std::stoi(landed.value))}};
    ExpectChanges(screen.Changes("award"), claim.award, "award");
    ExpectChanges(screen.Changes("counter"), claim.counter, "counter");
    ExpectChanges(screen.Changes("balance"), balance, "balance");
    ExpectChanges(screen.Changes("coins"), inTheAir, "coins");
    ExpectChanges(screen.Sounds(), claim.sounds, "sounds");
    ExpectChanges(screen.Changes("factor"), claim.factor, "factor");
    ExpectChanges(screen.Changes("claim"), {{0, "locked"}}, "claim");
    ExpectChanges(screen.Changes("ad"), claim.ad, "ad");
    ExpectChanges(screen.Changes("scene"), {{0, "Boot"}, {claim.loadAt, "Level2"}}, "scene");
    ExpectChanges(screen.Changes("index"), {{0, "0"}, {claim.loadAt, "1"}}, "index");
}

INSTANTIATE_TEST_SUITE_P(Claims, WinMenuClaimTest, ::testing::ValuesIn(claimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinMenuTest, OnceAClaimHasStartedNeitherButtonClaimsAgain) {
    // The second press must leave everything as the one multiplied claim does.
    const ClaimCase& once = claimCases[1];
    ASSERT_EQ(std::string(once.name), "X6ClaimOf500");
    WinMenuScreen screen(0, 0);
    screen.Open(once.rank);
    screen.Button("AdButton").Click();
    screen.Run(3.1);
    // The multiplier button takes clicks again 3 s after a multiplied claim, while its coins fly.
    ASSERT_TRUE(screen.Button("AdButton").interactable());
    screen.Button("AdButton").Click();
    EXPECT_TRUE(screen.Coins().empty());
    screen.Run(1.0);

    ExpectChanges(screen.Changes("award"), once.award, "award");
    ExpectChanges(screen.Changes("counter"), once.counter, "counter");
    ExpectChanges(screen.Changes("index"), {{0, "0"}, {once.loadAt, "1"}}, "index");
}

TEST(WinMenuTest, AMenuClosedMidFlightStoresTheCoinsThatHadLanded) {
    constexpr int storedBalance = 250;
    WinMenuScreen screen(0, storedBalance);
    WinMenu& menu = screen.Open(1);
    screen.Button("ClaimButton").Click();
    screen.Run(2.2); // the first two coins of 100 have landed (at 1.9 and 2.1)
    ASSERT_EQ(screen.store->GetInt(ResourceKeys::Coin), storedBalance) << "stored once the flight lands";

    menu.DestroyMenu();
    screen.Run(0.1);

    EXPECT_EQ(screen.store->GetInt(ResourceKeys::Coin), storedBalance + 200);
}

// Each coin as its amount, with "*" when it plays the coin sound.
std::vector<std::string> Coins(int earnedCoin) {
    std::vector<std::string> coins;
    const std::vector<CoinFlight::Coin> split = CoinFlight::Split(earnedCoin);
    for (std::size_t i = 0; i < split.size(); ++i) {
        EXPECT_EQ(split[i].num, static_cast<int>(i) + 1);
        EXPECT_EQ(split[i].isLast, i + 1 == split.size());
        coins.push_back(std::to_string(split[i].amount) + (split[i].isPlaySound ? "*" : ""));
    }
    return coins;
}

TEST(WinMenuCoinFlightTest, SplitsAnAwardIntoCoinsThatAddUpToIt) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {500, {"100", "100*", "100", "100*", "100*"}},
        {1000, {"100", "100*", "100", "100*", "100", "100*", "100", "100*", "100", "100*"}},
        {1001, {"500", "500", "1*"}},
        {1200, {"500", "500", "200*"}},
        {3000, {"500", "500*", "500", "500*", "500", "500*"}},
        {50, {"50*"}},
        {0, {}},
    };
    for (const auto& [award, coins] : cases)
        EXPECT_THAT(Coins(award), ElementsAreArray(coins)) << award;
}

} // namespace
