// A designer curve: keys of time, value and in/out tangents, evaluated as a cubic Hermite curve
// between keys and held at the first and last key's value outside them.
#pragma once

#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;
};

} // namespace Engine
