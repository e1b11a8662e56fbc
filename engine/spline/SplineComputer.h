// SplineComputer: a smooth curve through designer points (a centripetal Catmull-Rom spline, which
// passes through every point). The points are in the object's local space, so a track piece carries
// its spline when it is placed, turned or scaled. Followers ask for positions by distance in world
// units; a table of arc lengths maps distance to curve parameter, so that equal distances are equal
// lengths of curve however unevenly the points are spaced.
#pragma once

#include "engine/core/Component.h"
#include "engine/spline/SplineSample.h"

#include <string>
#include <vector>

namespace Engine {

class SplineComputer : public Component {
public:
    static void Describe(TypeBuilder<SplineComputer>& type);

    // Local-space points, first to last.
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);

    // World units along the curve; 0 with fewer than two points.
    float length() const;
    // The sample `distance` world units from the first point, clamped to the ends of the curve.
    SplineSample EvaluateAtDistance(float distance) const;
    // The sample at `percent` (clamped to 0..1) of the length.
    SplineSample Evaluate(double percent) const;

    // The load check for designer values: an error text for a spline that cannot be followed (fewer
    // than two points, or all of them in one place), else empty.
    std::string CheckDesignerValues() const;

private:
    // One sample of the curve at parameter `t` of segment `segment`, with the world length up to it.
    struct ArcEntry {
        float distance;
        std::size_t segment;
        float t;
    };

    // A segment between two points as a cubic Hermite curve: its end points and end tangents.
    struct HermiteSegment {
        Vector3 p1;
        Vector3 p2;
        Vector3 m1;
        Vector3 m2;
    };

    std::size_t segmentCount() const { return points_.size() - 1; }
    Vector3 ControlPoint(std::ptrdiff_t index) const;
    HermiteSegment MakeSegment(std::size_t segment) const;
    Vector3 LocalPoint(std::size_t segment, float t) const;
    Vector3 LocalTangent(std::size_t segment, float t) const;
    // The arc-length table and the segments, rebuilt when the points or the object's world placement
    // changed.
    const std::vector<ArcEntry>& ArcTable() const;
    void BuildArcTable(const Matrix4& localToWorld) const;
    int SampleCount(const Matrix4& localToWorld, std::size_t segment) const;
    SplineSample SampleAt(const ArcEntry& entry, const Matrix4& localToWorld) const;

    std::vector<Vector3> points_;
    mutable std::vector<ArcEntry> arcTable_;
    // Each segment's Hermite form, made with the arc table: its tangents cost square roots and
    // divisions that every sample would otherwise pay again.
    mutable std::vector<HermiteSegment> segments_;
    mutable Matrix4 arcTableMatrix_{0.0f};
    mutable bool arcTableStale_ = true;
};

} // namespace Engine
