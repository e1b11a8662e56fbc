// PoseTrack: what a clip does to one object of the animated body, a named object below the
// animator's own: keyframed moves, turns and scales by the engine's curves, each laid over the
// object's rest pose (the local pose it had when it was first posed), so that one clip fits bodies of
// any size. Content writes it as
//   {"object": "LeftUpperArm", "rotation": {"x": [{"time": 0, "value": -40}, {"time": 0.3, "value": 40}]}}
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/FieldReader.h"

#include <string>

namespace Engine {

// Three curves, one an axis, over the clip's time in seconds.
struct CurveVector {
    AnimationCurve x;
    AnimationCurve y;
    AnimationCurve z;

    static void Describe(RecordBuilder<CurveVector>& record);
};

struct PoseTrack {
    // The name of the object it moves: the first below the animator's object that has it, depth
    // first. The animator's own object is never posed, so root motion and game moves stay its own.
    std::string object;
    // Added to the rest position, in the parent's units; an axis without keys adds nothing.
    CurveVector position;
    // Euler degrees turned after the rest rotation; an axis without keys turns nothing.
    CurveVector rotation;
    // Factors of the rest scale; an axis without keys keeps it.
    CurveVector scale;

    static void Describe(RecordBuilder<PoseTrack>& record);
};

} // namespace Engine
