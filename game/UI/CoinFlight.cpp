// The split keeps every award's coins adding up to the award itself, including the small awards that
// the finish line never gives, so that what lands in the counter is always what was promised.
#include "game/UI/CoinFlight.h"

#include <fmt/format.h>

namespace {

constexpr int SmallCoin = 100;
constexpr int LargeCoin = 500;
// Awards above this fly in large coins, so that a multiplied award does not take long to land.
constexpr int LargestSmallCoinAward = 1000;

bool IsEven(int num) {
    return num % 2 == 0;
}

} // namespace

std::vector<CoinFlight::Coin> CoinFlight::Split(int earnedCoin) {
    if (earnedCoin <= 0)
        return {};
    if (earnedCoin < SmallCoin)
        return {{1, earnedCoin, true, true}};
    const int step = earnedCoin <= LargestSmallCoinAward ? SmallCoin : LargeCoin;
    const int count = earnedCoin / step;
    const int remainder = earnedCoin - count * step;
    std::vector<Coin> coins;
    for (int num = 1; num < count; ++num)
        coins.push_back({num, step, IsEven(num), false});
    if (remainder != 0) {
        coins.push_back({count, step, false, false});
        coins.push_back({count + 1, remainder, true, true});
    } else {
        coins.push_back({count, step, true, true});
    }
    return coins;
}

CoinFlight::CoinFlight(Engine::Ref<Engine::RichText> label, int earnedCoin, std::function<void()> onComplete)
    : label(std::move(label)), remainingCoin(earnedCoin), onComplete(std::move(onComplete)) {}

void CoinFlight::CountDown(int amount) {
    if (!label)
        return;
    remainingCoin -= amount;
    label->SetText(fmt::format("+{}", remainingCoin));
}

void CoinFlight::Complete() const {
    if (onComplete)
        onComplete();
}
