// SplineFollower: moves its object along a spline at a steady speed in world units per second, once
// per physics step while it is enabled, and turns the object to face the way the spline runs. It
// stops at the end of the spline and stays there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/spline/SplineComputer.h"

namespace Engine {

class SplineFollower : public Component {
public:
    static void Describe(TypeBuilder<SplineFollower>& type);

    // Raised once in the physics step in which the follower arrives at the end of the spline.
    Event<> onEndReached;

    SplineComputer* spline() const { return spline_.Get(); }
    // Keeps the distance travelled; the object is placed on the new spline at its next step.
    void SetSpline(SplineComputer* spline) { spline_ = spline; }
    // World units per second along the spline; a negative speed runs back towards the start.
    float followSpeed() const { return followSpeed_; }
    void SetFollowSpeed(float followSpeed) { followSpeed_ = followSpeed; }

    // World units travelled from the first point.
    float distance() const { return distance_; }
    // The distance as a fraction of the spline's length, 0..1.
    double percent() const { return result_.percent; }
    // The sample the object was last placed at.
    const SplineSample& result() const { return result_; }
    bool reachedEnd() const { return reachedEnd_; }

    // Places the object at once at `percent` (clamped to 0..1) of the spline, or at `distance` world
    // units from its start; arriving at the end this way does not raise onEndReached.
    void SetPercent(double percent);
    void SetDistance(float distance);

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    // Moves the object to the spline sample at distance_; false when there is no spline to follow.
    bool Place();

    Ref<SplineComputer> spline_;
    float followSpeed_ = 1.0f;
    float distance_ = 0.0f;
    SplineSample result_;
    bool reachedEnd_ = false;
};

} // namespace Engine
