// SplineFollower: its designer fields and its motion along the spline.
#include "engine/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Engine {

// Keeps the distance along the spline as the state that drives the object. The setters and the
// physics step change it, then Place clamps it, samples the curve and writes position and
// rotation. The physics step compares the end flag before and after moving, so an arrival raises
// the event once, while the setters only update the flag.
void SplineFollower::Describe(TypeBuilder<SplineFollower>& type) {
    type.Name("SplineFollower")
        .Field("spline", &SplineFollower::spline_)
        .Field("followSpeed", &SplineFollower::followSpeed_);
}

void SplineFollower::SetPercent(double percent) {
    const SplineComputer* spline = spline_.Get();
    SetDistance(spline == nullptr ? 0.0f
                                  : static_cast<float>(std::clamp(percent, 0.0, 1.0) * spline->length()));
}

void SplineFollower::SetDistance(float distance) {
    distance_ = distance;
    if (Place())
        reachedEnd_ = distance_ >= spline_->length();
}

// A follower starts on its spline rather than where the designer left the object.
void SplineFollower::OnStart() {
    Place();
}

void SplineFollower::OnPhysicsStep() {
    const SplineComputer* spline = spline_.Get();
    if (spline == nullptr)
        return;
    distance_ += followSpeed_ * time().deltaTime();
    Place();
    // Place has just clamped the distance, so it equals the length at the end. Moving back clears
    // the flag, and a later arrival raises the event again.
    const bool atEnd = distance_ >= spline->length();
    const bool arrived = atEnd && !reachedEnd_;
    reachedEnd_ = atEnd;
    if (arrived)
        onEndReached.Raise();
}

bool SplineFollower::Place() {
    const SplineComputer* spline = spline_.Get();
    if (spline == nullptr)
        return false;
    distance_ = Math::Clamp(distance_, 0.0f, spline->length());
    result_ = spline->EvaluateAtDistance(distance_);
    transform().SetPosition(result_.position);
    transform().SetRotation(Math::LookRotation(result_.direction));
    return true;
}

} // namespace Engine
