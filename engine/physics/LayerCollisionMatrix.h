// Which layers' colliders meet: 32 x 32, symmetric, all pairs on until told otherwise.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace Engine {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { Reset(); }

    void Reset() { masks_.fill(~std::uint32_t{0}); }
    // Layers are 0..31.
    void Set(int layerA, int layerB, bool collide) {
        assert(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32);
        SetBit(layerA, layerB, collide);
        SetBit(layerB, layerA, collide);
    }
    bool Collide(int layerA, int layerB) const { return (masks_[layerA] >> layerB & 1u) != 0; }

private:
    void SetBit(int row, int column, bool on) {
        const std::uint32_t bit = std::uint32_t{1} << column;
        masks_[row] = on ? masks_[row] | bit : masks_[row] & ~bit;
    }

    std::array<std::uint32_t, 32> masks_;
};

} // namespace Engine
