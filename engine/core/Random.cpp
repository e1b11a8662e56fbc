/*
 * Advances a 64-bit state to draw 32-bit numbers, which the range functions map to integers or
 * floats.
 */
#include "engine/core/Random.h"

namespace Engine {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to visit all 2^64 values.
    increment_ = (seed << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Random::Next() {
    // PCG32 (XSH RR): small, fast and well distributed.
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widened first, because the span of two ints can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32u) - ((std::uint64_t{1} << 32u) % span);
    std::uint64_t draw;
    // For a span of 10 the limit is 4294967290, so the top six draws are repeated.
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // A float holds 24 bits exactly; the largest draw gives exactly 1.
    return static_cast<float>(Next() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

} // namespace Engine
