// CoinFlight: one award flown as coins from the win screen into its coin counter. It decides how the
// award splits into coins, and holds what the coins of one flight share: the label they count down,
// the award still to fly, the coins landed but not yet stored and what runs once the last coin has
// landed.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <utility>
#include <vector>

class CoinFlight {
public:
    // One coin of a flight; `num` is its place in the flight (1 first), which sets when it starts.
    struct Coin {
        int num = 0;
        int amount = 0;
        bool isPlaySound = false;
        bool isLast = false;
    };

    // The coins that fly `earnedCoin`, in flight order; their amounts add up to it. Awards up to
    // 1000 fly in coins of 100, larger ones in coins of 500, any remainder on a last coin of its own.
    // An award below 100 flies as one coin, and an award of 0 or less as none.
    static std::vector<Coin> Split(int earnedCoin);

    // `label` may be empty (nothing is counted down); so may `onComplete`.
    CoinFlight(Engine::Ref<Engine::RichText> label, int earnedCoin, std::function<void()> onComplete);

    // A coin carrying `amount` has set off: the label shows what is left of the award.
    void CountDown(int amount);
    // A coin carrying `amount` has landed in the counter.
    void Land(int amount) { landedCoin += amount; }
    // What has landed since the last take, which the caller stores.
    int TakeLanded() { return std::exchange(landedCoin, 0); }
    int Landed() const { return landedCoin; }
    // Runs the completion, if there is one. It may destroy the menu that owns this flight.
    void Complete() const;

private:
    Engine::Ref<Engine::RichText> label;
    int remainingCoin;
    int landedCoin = 0;
    std::function<void()> onComplete;
};
