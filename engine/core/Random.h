// The shared random generator: one per runtime, seedable, and the same sequence on every build and
// platform (its own generator and mappings, not the standard library's distributions).
#pragma once

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

private:
    std::uint32_t Next();

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

} // namespace Engine
