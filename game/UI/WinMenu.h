// WinMenu: the win screen that the finish line opens after the runner's hug. It awards coins for her
// arrival rank, offers a multiplier that counts down from x6 to x3, flies the award into its coin
// counter (each landing coin also goes into the stored coin balance) and then loads the next level.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/UI/CoinFlight.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Template;
class Transform;
} // namespace Engine

class WinMenu : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WinMenu>& type);
    // Names the first missing reference the menu cannot work without, or is empty.
    std::string CheckDesignerValues() const;

    // Called once, right after the menu is made. `rank` is the runner's own 1-based arrival rank, which
    // the award table turns into the award; `playerRank` picks the ranking badge in race mode.
    void Initialize(int rank, bool isRaceLevel, int playerRank);
    // Sets the award for the 1-based `rank` (ranks 1 to 4; any other keeps the award) and fills the
    // labels with it, the x6 multiplier and the current level number.
    void Initialize(int rank);

    // Run by name after a delay: they show the claim button and step the multiplier down.
    void EnableClaimButton();
    void DecreaseAdFactor();
    // A screen pays out once: after the first claim, plain or multiplied, neither of these claims.
    // Bound to claimButton: flies the plain award, then loads the next level.
    void ClaimCoins();
    // Bound to AdButton: flies the multiplied award at once, then loads the next level. The button
    // takes clicks again 3 real seconds later.
    void ShowAd();
    void DestroyMenu();

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // One coin in the air, from its spawn to its landing in the counter.
    struct FlyingCoin {
        Engine::Ref<Engine::GameObject> coinObject;
        CoinFlight::Coin planned;
        CoinFlight* flight = nullptr;
    };

    // False when a claim has started already; otherwise marks that one has.
    bool StartClaim();
    void CalculateScore(int rank);
    void AddRankCoins(int rank);
    void ClaimAdReward();
    void OnWinMenuActionsComplete();
    void LoadNextLevel();
    void PlayCoinAnimation(int earnedCoin, Engine::Ref<Engine::RichText> awardLabel,
                           std::function<void()> onComplete);
    void SpawnNewCoin(CoinFlight& flight, const CoinFlight::Coin& planned);
    void StartCoin(const FlyingCoin& flying);
    void LandCoin(const FlyingCoin& flying);
    // Schedules the flight's completion for the pause after its last coin has landed.
    void FinishFlight(CoinFlight& flight);
    void ShowMultiplier();
    void ShowCoinCounter();
    // A flight's landed coins go to the store in one write (one durable transaction), when its last
    // coin lands or the menu closes before it does: a kill in between loses only that flight's
    // unstored coins, and a flight costs one sync of the store rather than one a coin.
    void StoreLanded(CoinFlight& flight);
    void AddToStoredBalance(int amount);
    // The balance as the player counts it: the stored one and every coin landed but not yet stored.
    int BalanceWithLanded();
    // Keeps `tween` so that it ends with the menu: its callbacks reach the menu.
    void Own(const Engine::Tween& tween);

    Engine::Ref<Engine::RichText> scoreText;
    Engine::Ref<Engine::RichText> levelText;
    Engine::Ref<Engine::RichText> AdText;
    Engine::Ref<Engine::Text> AdFactorText;
    Engine::Ref<Engine::RichText> earnedCoinText;
    // Part of the screen's layout; the menu leaves it as designed.
    Engine::Ref<Engine::Text> networkErrorText;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::Button> AdButton;
    Engine::Ref<Engine::Animator> adAnimation;
    Engine::Ref<Engine::Animator> rankAnimation;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::Ref<Engine::Transform> endPoint;
    Engine::Ref<Engine::Template> coinPrefab;
    std::vector<Engine::Ref<Engine::Image>> stars;
    // Part of the screen's layout; the menu leaves it as designed.
    Engine::Ref<Engine::GameObject> rankingPanel;
    std::vector<Engine::Ref<Engine::GameObject>> rankings;
    int score = 0;
    int coin = 0;
    int multiplyFactor = 6;
    bool claimStarted = false;

    // Deques, because coins' callbacks hold their records and flights while more are added.
    std::deque<CoinFlight> flights;
    std::deque<FlyingCoin> flyingCoins;
    std::vector<Engine::Tween> ownTweens;
};
