// IkEffector: one hand's goal, a target transform and how far the hand reaches for it (0 stays at
// rest, 1 is on the target). Content writes it as a nested record:
//   {"target": "Level/Gate/Handle", "positionWeight": 1}
#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"

namespace Engine {

class IkEffector {
public:
    static void Describe(RecordBuilder<IkEffector>& record);

    Transform* target() const { return target_.Get(); }
    void SetTarget(Transform* target) { target_ = target; }
    float positionWeight() const { return positionWeight_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetPositionWeight(float weight);

    // Where the hand is drawn: `restPosition` (world) moved towards the target by the weight; the
    // rest position itself while there is no target.
    Vector3 ResolvedPosition(const Vector3& restPosition) const;

private:
    Ref<Transform> target_;
    float positionWeight_ = 0.0f;
};

} // namespace Engine
