// PoseTrack: the field descriptions content fills.
#include "engine/animation/PoseTrack.h"

namespace Engine {

// Ties the keys that content writes to the members they fill; a track's position, rotation and
// scale are each read through CurveVector's own x, y and z.
void CurveVector::Describe(RecordBuilder<CurveVector>& record) {
    record.Field("x", &CurveVector::x).Field("y", &CurveVector::y).Field("z", &CurveVector::z);
}

void PoseTrack::Describe(RecordBuilder<PoseTrack>& record) {
    record.Field("object", &PoseTrack::object)
        .Field("position", &PoseTrack::position)
        .Field("rotation", &PoseTrack::rotation)
        .Field("scale", &PoseTrack::scale);
}

} // namespace Engine
