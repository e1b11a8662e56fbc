// The win screen's award, multiplier countdown and coin flights. Everything runs on the main thread:
// named invocations, the coins' tween sequences and the tween engine's delayed calls interleave, and
// every tween the menu starts ends with it, since their callbacks reach the menu.
#include "game/UI/WinMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelRecord.h"
#include "game/Utilities/ResourceManagers/ResourceKeys.h"
#include "game/Utilities/Sound/SoundManager.h"

#include <fmt/format.h>

namespace {

using Quenwick::Utilities::ResourceManagers::ResourceKeys;
using Quenwick::Utilities::Sound::SoundManager;
using Quenwick::Velmora::LevelSystem::LevelList;
using Quenwick::Velmora::Managers::LevelFact;
using Quenwick::Velmora::Managers::LevelRecord;

// With LowestCountdownStep at 4 the label runs x6, x5, x4, x3: a step still happens at 4 and none
// at 3.
constexpr int StartingFactor = 6;
// The countdown stops once the multiplier has reached 3.
constexpr int LowestCountdownStep = 4;
// Seconds between steps, and also before the first one, so x3 is reached 6 seconds after the
// countdown starts.
constexpr float CountdownInterval = 2.0f;
constexpr int HighestAwardedRank = 4;
// At rank 4 the bonus formula would give 700 - 800 = -100, so the bonus has to end at rank 3.
constexpr int HighestRaceBonusRank = 3;

// Each coin waits its number times this interval, then spends the next three times growing,
// holding and flying, 1.7 seconds in all.
constexpr float CoinStartInterval = 0.2f;
constexpr float CoinGrowSeconds = 0.5f;
constexpr float CoinHoldSeconds = 0.2f;
constexpr float CoinFlySeconds = 1.0f;
// Coins appear spread around the spawn point by up to this many units on each screen axis.
constexpr int CoinSpreadMin = -164;
constexpr int CoinSpreadMaxExclusive = 164;
// Real seconds between the last coin's landing and the flight's completion.
constexpr float CompletionPause = 1.0f;
// Real seconds before the multiplier button takes clicks again after a multiplied claim.
constexpr float AdButtonPause = 3.0f;

// Rank 1 gives 500 and rank 4 gives 200. The formula has no bounds of its own; CalculateScore
// limits the rank first.
int AwardForRank(int rank) {
    return 600 - 100 * rank;
}

// Ranks 1, 2 and 3 give 500, 300 and 100, on top of the award that the player claims.
int RaceBonusForRank(int rank) {
    return 700 - 200 * rank;
}

std::string Award(int coins) {
    return fmt::format("+{}", coins);
}

} // namespace

void WinMenu::Describe(Engine::TypeBuilder<WinMenu>& type) {
    // The names "EnableClaimButton" and "DecreaseAdFactor" appear again as strings in the Invoke
    // and CancelInvoke calls below, so a rename has to change both places. Fields without Required
    // may be left empty: with no stars, for example, AddRankCoins pays no race bonus.
    type.Name("WinMenu")
        .Field("scoreText", &WinMenu::scoreText, Engine::Required)
        .Field("levelText", &WinMenu::levelText, Engine::Required)
        .Field("AdText", &WinMenu::AdText, Engine::Required)
        .Field("AdFactorText", &WinMenu::AdFactorText, Engine::Required)
        .Field("earnedCoinText", &WinMenu::earnedCoinText, Engine::Required)
        .Field("networkErrorText", &WinMenu::networkErrorText)
        .Field("claimButton", &WinMenu::claimButton, Engine::Required)
        .Field("AdButton", &WinMenu::AdButton, Engine::Required)
        .Field("adAnimation", &WinMenu::adAnimation, Engine::Required)
        .Field("rankAnimation", &WinMenu::rankAnimation, Engine::Required)
        .Field("spawnPoint", &WinMenu::spawnPoint, Engine::Required)
        .Field("endPoint", &WinMenu::endPoint, Engine::Required)
        .Field("coinPrefab", &WinMenu::coinPrefab, Engine::Required)
        .Field("stars", &WinMenu::stars)
        .Field("rankingPanel", &WinMenu::rankingPanel)
        .Field("rankings", &WinMenu::rankings, Engine::Required)
        .Method("EnableClaimButton", &WinMenu::EnableClaimButton)
        .Method("DecreaseAdFactor", &WinMenu::DecreaseAdFactor)
        .Method("ClaimCoins", &WinMenu::ClaimCoins)
        .Method("ShowAd", &WinMenu::ShowAd)
        .Method("DestroyMenu", &WinMenu::DestroyMenu)
        .Check(&WinMenu::CheckDesignerValues);
}

// DecreaseAdFactor uses the button's own animator without a null test, so its absence has to be
// reported here. The adAnimation field is a separate reference and does not stand in for it.
std::string WinMenu::CheckDesignerValues() const {
    return AdButton->GetComponent<Engine::Animator>() == nullptr ? "AdButton carries no animator of its own"
                                                                 : std::string();
}

void WinMenu::Initialize(int rank, bool isRaceLevel, int playerRank) {
    // The award and labels are set first because both kinds of level need them; the race part only
    // adds to them.
    Initialize(rank);
    if (isRaceLevel) {
        // Badge 0 belongs to rank 1. A rank outside the list shows no badge, and the rest of the
        // race branch still runs.
        if (playerRank >= 1 && playerRank <= static_cast<int>(rankings.size()))
            rankings[static_cast<std::size_t>(playerRank - 1)]->SetActive(true);
        rankAnimation->SetEnabled(true);
        AddRankCoins(playerRank);
        return;
    }
    // A race level has returned by now, so only on other levels does this method show the claim
    // button and start the countdown.
    Invoke("EnableClaimButton", 0.0f);
    Invoke("DecreaseAdFactor", CountdownInterval);
}

void WinMenu::Initialize(int rank) {
    // The score has to be known before the labels are filled, since ShowMultiplier multiplies it.
    CalculateScore(rank);
    earnedCoinText->SetText(Award(score));
    multiplyFactor = StartingFactor;
    ShowMultiplier();
    levelText->SetText(fmt::format("LEVEL {}", LevelList::Instance().GetCurrentLevelNumber()));
    ShowCoinCounter();
}

void WinMenu::EnableClaimButton() {
    claimButton->gameObject().SetActive(true);
}

// Each run schedules the next one, so the countdown ends by itself: the run that finds x3 returns
// without another Invoke. A multiplied claim ends it earlier through CancelInvoke.
void WinMenu::DecreaseAdFactor() {
    if (multiplyFactor < LowestCountdownStep)
        return;
    // Rebinding puts the button's animation back to its start at each step of the multiplier.
    AdButton->GetComponent<Engine::Animator>()->Rebind();
    --multiplyFactor;
    ShowMultiplier();
    Invoke("DecreaseAdFactor", CountdownInterval);
}

void WinMenu::ClaimCoins() {
    if (!StartClaim())
        return;
    claimButton->SetInteractable(false);
    AdButton->SetInteractable(false);
    // The claim is recorded before any coin flies, so it comes ahead of the CoinLanded facts that
    // belong to it.
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::Claim, .coins = score, .factor = 1});
    PlayCoinAnimation(score, earnedCoinText, [this] { OnWinMenuActionsComplete(); });
}

void WinMenu::ShowAd() {
    if (!StartClaim())
        return;
    // The button comes back after the pause, but claimStarted stays set, so later clicks return at
    // the top and pay nothing.
    AdButton->SetInteractable(false);
    ClaimAdReward();
    Own(Engine::TweenEngine::Of(runtime()).DelayedCall(
        AdButtonPause, [this] { AdButton->SetInteractable(true); }, true));
}

void WinMenu::DestroyMenu() {
    runtime().Destroy(gameObject());
}

// The claim button is hidden as soon as the menu exists rather than before its first frame: the
// finish line opens the menu from a tween callback, after which the named invocation due at once
// runs in the same frame, before the first-frame hook, and would have been undone by it.
void WinMenu::OnCreate() {
    claimButton->gameObject().SetActive(false);
    LevelRecord::Tell(runtime(),
                      {.kind = LevelFact::Kind::ScreenOpen, .subject = &gameObject(), .screen = "win"});
}

void WinMenu::OnDestroyed() {
    // Coins that landed in a flight still under way are stored here. The tweens are killed
    // afterwards, so no callback reaches the menu once it is gone.
    for (CoinFlight& flight : flights)
        StoreLanded(flight);
    for (Engine::Tween& tween : ownTweens)
        tween.Kill();
}

// This flag, not the buttons' state, is what keeps a screen to one payout; nothing sets it back to
// false.
bool WinMenu::StartClaim() {
    if (claimStarted)
        return false;
    claimStarted = true;
    return true;
}

void WinMenu::CalculateScore(int rank) {
    if (rank >= 1 && rank <= HighestAwardedRank)
        score = AwardForRank(rank);
}

void WinMenu::AddRankCoins(int rank) {
    // The bonus flies with no label to count down and no completion action, so its landing does
    // not load the next level.
    if (rank <= HighestRaceBonusRank && !stars.empty())
        PlayCoinAnimation(RaceBonusForRank(rank), {}, {});
}

void WinMenu::ClaimAdReward() {
    adAnimation->SetEnabled(false);
    AdButton->transform().SetLocalScale(Engine::Vector3(1.0f));
    claimButton->SetInteractable(false);
    AdButton->SetInteractable(false);
    // The countdown must stop before the score is multiplied. A later step would change the factor
    // and make ShowMultiplier multiply an award that already contains it.
    CancelInvoke("DecreaseAdFactor");
    // From here the score is the whole payout: 500 at x4 becomes 2000, and that sum is recorded
    // and flown.
    score *= multiplyFactor;
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::Claim, .coins = score, .factor = multiplyFactor});
    PlayCoinAnimation(score, earnedCoinText, [this] { OnWinMenuActionsComplete(); });
}

void WinMenu::OnWinMenuActionsComplete() {
    LoadNextLevel();
    DestroyMenu();
}

void WinMenu::LoadNextLevel() {
    // IncreaseLevelIndex advances the level and returns the scene to load, so it must run once per
    // finished screen; the single claim sees to that.
    Engine::SceneManager::Of(runtime()).LoadScene(LevelList::Instance().IncreaseLevelIndex());
}

void WinMenu::PlayCoinAnimation(int earnedCoin, Engine::Ref<Engine::RichText> awardLabel,
                                std::function<void()> onComplete) {
    // The flight stays in the deque for the menu's lifetime, so this reference and those held by
    // the coins remain valid when another flight is added.
    CoinFlight& flight = flights.emplace_back(std::move(awardLabel), earnedCoin, std::move(onComplete));
    const std::vector<CoinFlight::Coin> coins = CoinFlight::Split(earnedCoin);
    // With no coin to land, the flight still completes, so a claim never leaves the screen stuck.
    if (coins.empty())
        FinishFlight(flight);
    for (const CoinFlight::Coin& planned : coins)
        SpawnNewCoin(flight, planned);
}

void WinMenu::SpawnNewCoin(CoinFlight& flight, const CoinFlight::Coin& planned) {
    const int dx = random().Range(CoinSpreadMin, CoinSpreadMaxExclusive);
    const int dy = random().Range(CoinSpreadMin, CoinSpreadMaxExclusive);
    const Engine::Vector3 p =
        spawnPoint->position() + Engine::Vector3(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
    Engine::GameObject& coinObject =
        Engine::Instantiate(*coinPrefab, p, Engine::Math::Identity(), &gameObject());
    Engine::Transform& coinTransform = coinObject.transform();
    // The coin starts at zero size, so it is not seen while its delay runs.
    coinTransform.SetLocalScale(Engine::Vector3(0.0f));
    const FlyingCoin& flying = flyingCoins.emplace_back(FlyingCoin{&coinObject, planned, &flight});

    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    Engine::Sequence sequence = tweens.NewSequence();
    sequence.SetDelay(static_cast<float>(planned.num) * CoinStartInterval);
    // Coin number 3 starts after 0.6 seconds and lands at 2.3. The first move goes to the point
    // where the coin already is, which makes it a hold.
    sequence.AppendCallback([this, &flying] { StartCoin(flying); })
        .Append(tweens.Scale(coinTransform, Engine::Vector3(1.0f), CoinGrowSeconds))
        .Append(tweens.Move(coinTransform, p, CoinHoldSeconds))
        .Append(tweens.Move(coinTransform, endPoint->position(), CoinFlySeconds));
    sequence.OnComplete([this, &flying] { LandCoin(flying); });
    Own(sequence);
}

void WinMenu::StartCoin(const FlyingCoin& flying) {
    // The award label goes down as a coin sets off, while the menu's counter goes up only when it
    // lands.
    flying.flight->CountDown(flying.planned.amount);
    if (flying.planned.isPlaySound)
        SoundManager::Instance()->PlayRandomSound("coin");
}

void WinMenu::LandCoin(const FlyingCoin& flying) {
    // The object may be gone already; its amount counts all the same.
    if (flying.coinObject)
        runtime().Destroy(*flying.coinObject);
    coin += flying.planned.amount;
    ShowCoinCounter();
    // The flight has to take the coin before the record is written, because BalanceWithLanded adds
    // up what the flights hold.
    flying.flight->Land(flying.planned.amount);
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::CoinLanded,
                                  .coins = flying.planned.amount,
                                  .counter = coin,
                                  .balance = BalanceWithLanded()});
    // The flagged coin must be the last to land, as it triggers the flight's single write and its
    // completion.
    if (flying.planned.isLast) {
        StoreLanded(*flying.flight);
        FinishFlight(*flying.flight);
    }
}

void WinMenu::FinishFlight(CoinFlight& flight) {
    Own(Engine::TweenEngine::Of(runtime()).DelayedCall(
        CompletionPause, [&flight] { flight.Complete(); }, true));
}

void WinMenu::ShowMultiplier() {
    AdFactorText->SetText(fmt::format("X{}", multiplyFactor));
    AdText->SetText(Award(score * multiplyFactor));
}

void WinMenu::ShowCoinCounter() {
    scoreText->SetText(std::to_string(coin));
}

void WinMenu::StoreLanded(CoinFlight& flight) {
    // A flight with nothing waiting to be stored causes no write.
    if (const int landed = flight.TakeLanded(); landed != 0)
        AddToStoredBalance(landed);
}

void WinMenu::AddToStoredBalance(int amount) {
    Engine::SettingsStore& store = runtime().GetService<Engine::SettingsStore>();
    const std::string_view key = ResourceKeys::Coin;
    // The amount is added to what is stored, with a missing key read as 0: 120 stored and 500
    // landed give 620.
    store.SetInt(key, store.GetInt(key, 0) + amount);
}

int WinMenu::BalanceWithLanded() {
    int balance = runtime().GetService<Engine::SettingsStore>().GetInt(ResourceKeys::Coin, 0);
    // The sum runs over every flight because a race bonus and a claimed award can be in the air
    // together.
    for (const CoinFlight& flight : flights)
        balance += flight.Landed();
    return balance;
}

void WinMenu::Own(const Engine::Tween& tween) {
    ownTweens.push_back(tween);
}
