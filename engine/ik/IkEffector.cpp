// IkEffector: its record fields and the resolved hand position.
#include "engine/ik/IkEffector.h"

#include <cmath>

namespace Engine {

// Blends a hand from its rest position towards a target transform by a weight the setter keeps in
// 0..1.
void IkEffector::Describe(RecordBuilder<IkEffector>& record) {
    record.Field("target", &IkEffector::target_)
        .Field("positionWeight", &IkEffector::positionWeight_, Within(0.0, 1.0));
}

void IkEffector::SetPositionWeight(float weight) {
    // NaN is caught first, since its comparisons are all false and a clamp could pass it on.
    positionWeight_ = std::isnan(weight) ? 0.0f : Math::Clamp01(weight);
}

Vector3 IkEffector::ResolvedPosition(const Vector3& restPosition) const {
    const Transform* target = target_.Get();
    if (target == nullptr)
        return restPosition;
    return Math::Lerp(restPosition, target->position(), positionWeight_);
}

} // namespace Engine
