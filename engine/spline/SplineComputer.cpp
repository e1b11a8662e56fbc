// SplineComputer: the Catmull-Rom curve and its arc-length table.
#include "engine/spline/SplineComputer.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine {
namespace {

// Samples of the arc-length table: dense enough along a segment that the curve's parameter speed
// barely changes between two of them, so a follower's speed stays steady to well under a percent.
constexpr float SampleSpacing = 0.1f;
constexpr int MinSamplesPerSegment = 16;
constexpr int MaxSamplesPerSegment = 4096;

Vector3 ToWorldPoint(const Matrix4& localToWorld, const Vector3& point) {
    return Vector3(localToWorld * glm::vec4(point, 1.0f));
}

Vector3 ToWorldDirection(const Matrix4& localToWorld, const Vector3& direction) {
    return Vector3(localToWorld * glm::vec4(direction, 0.0f));
}

bool IsZero(const Vector3& vector) {
    return glm::dot(vector, vector) < 1e-12f;
}

} // namespace

void SplineComputer::Describe(TypeBuilder<SplineComputer>& type) {
    type.Name("SplineComputer")
        .Field("points", &SplineComputer::points_)
        .Check(&SplineComputer::CheckDesignerValues);
}

void SplineComputer::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    arcTableStale_ = true;
}

float SplineComputer::length() const {
    const std::vector<ArcEntry>& table = ArcTable();
    return table.empty() ? 0.0f : table.back().distance;
}

SplineSample SplineComputer::EvaluateAtDistance(float distance) const {
    const std::vector<ArcEntry>& table = ArcTable();
    if (table.empty()) {
        SplineSample sample;
        sample.position =
            points_.empty() ? transform().position() : transform().TransformPoint(points_.front());
        sample.direction = transform().forward();
        return sample;
    }
    const float total = table.back().distance;
    const float clamped = Math::Clamp(distance, 0.0f, total);
    const auto upper =
        std::lower_bound(table.begin(), table.end(), clamped,
                         [](const ArcEntry& entry, float value) { return entry.distance < value; });
    if (upper == table.begin())
        return SampleAt(table.front(), arcTableMatrix_);

    // Between two samples the parameter is interpolated by length; the last sample of a segment is
    // the first point of the next one, at its t = 0.
    const auto lower = upper - 1;
    const float fraction = (clamped - lower->distance) / (upper->distance - lower->distance);
    const float fromT = lower->segment == upper->segment ? lower->t : 0.0f;
    const ArcEntry entry{clamped, upper->segment, Math::LerpUnclamped(fromT, upper->t, fraction)};
    SplineSample sample = SampleAt(entry, arcTableMatrix_);
    sample.percent = total > 0.0f ? clamped / total : 0.0;
    return sample;
}

SplineSample SplineComputer::Evaluate(double percent) const {
    return EvaluateAtDistance(static_cast<float>(std::clamp(percent, 0.0, 1.0) * length()));
}

std::string SplineComputer::CheckDesignerValues() const {
    if (points_.size() < 2)
        return fmt::format("a spline needs at least two points, this one has {}", points_.size());
    const bool allInOnePlace = std::all_of(points_.begin(), points_.end(),
                                           [&](const Vector3& point) { return point == points_.front(); });
    if (allInOnePlace)
        return "the spline's points are all in one place";
    return {};
}

// Beyond the ends the curve continues straight, so the first and last segments neither bulge nor
// slow down towards their end points.
Vector3 SplineComputer::ControlPoint(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(points_.size());
    if (index < 0)
        return 2.0f * points_[0] - points_[1];
    if (index >= count)
        return 2.0f * points_[count - 1] - points_[count - 2];
    return points_[static_cast<std::size_t>(index)];
}

// The centripetal form (knots spaced by the square root of the distance between points): unlike the
// uniform form it neither overshoots nor loops where designers crowd points before a long straight.
SplineComputer::HermiteSegment SplineComputer::MakeSegment(std::size_t segment) const {
    const auto index = static_cast<std::ptrdiff_t>(segment);
    const Vector3 p0 = ControlPoint(index - 1);
    const Vector3 p1 = ControlPoint(index);
    const Vector3 p2 = ControlPoint(index + 1);
    const Vector3 p3 = ControlPoint(index + 2);
    // Repeated points would make a knot interval vanish; a tiny one keeps the divisions finite.
    const auto knot = [](const Vector3& a, const Vector3& b) {
        return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
    };
    const float d01 = knot(p0, p1);
    const float d12 = knot(p1, p2);
    const float d23 = knot(p2, p3);
    const Vector3 m1 = d12 * ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12);
    const Vector3 m2 = d12 * ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23);
    return {p1, p2, m1, m2};
}

Vector3 SplineComputer::LocalPoint(std::size_t segment, float t) const {
    const HermiteSegment& h = segments_[segment];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * h.p1 + (t3 - 2.0f * t2 + t) * h.m1 +
           (3.0f * t2 - 2.0f * t3) * h.p2 + (t3 - t2) * h.m2;
}

Vector3 SplineComputer::LocalTangent(std::size_t segment, float t) const {
    const HermiteSegment& h = segments_[segment];
    const float t2 = t * t;
    return (6.0f * t2 - 6.0f * t) * h.p1 + (3.0f * t2 - 4.0f * t + 1.0f) * h.m1 +
           (6.0f * t - 6.0f * t2) * h.p2 + (3.0f * t2 - 2.0f * t) * h.m2;
}

const std::vector<SplineComputer::ArcEntry>& SplineComputer::ArcTable() const {
    const Matrix4 localToWorld = transform().localToWorldMatrix();
    if (arcTableStale_ || localToWorld != arcTableMatrix_)
        BuildArcTable(localToWorld);
    return arcTable_;
}

void SplineComputer::BuildArcTable(const Matrix4& localToWorld) const {
    arcTable_.clear();
    segments_.clear();
    arcTableMatrix_ = localToWorld;
    arcTableStale_ = false;
    if (points_.size() < 2)
        return;
    for (std::size_t segment = 0; segment < segmentCount(); ++segment)
        segments_.push_back(MakeSegment(segment));
    arcTable_.push_back({0.0f, 0, 0.0f});
    Vector3 previous = ToWorldPoint(localToWorld, points_.front());
    float distance = 0.0f;
    for (std::size_t segment = 0; segment < segmentCount(); ++segment) {
        const int samples = SampleCount(localToWorld, segment);
        for (int step = 1; step <= samples; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(samples);
            const Vector3 point = ToWorldPoint(localToWorld, LocalPoint(segment, t));
            distance += glm::length(point - previous);
            arcTable_.push_back({distance, segment, t});
            previous = point;
        }
    }
}

// By the chord of the segment: a Catmull-Rom segment is seldom much longer than its chord.
int SplineComputer::SampleCount(const Matrix4& localToWorld, std::size_t segment) const {
    const float chord = glm::length(ToWorldPoint(localToWorld, points_[segment + 1]) -
                                    ToWorldPoint(localToWorld, points_[segment]));
    const float wanted = std::ceil(chord / SampleSpacing);
    return static_cast<int>(Math::Clamp(wanted, MinSamplesPerSegment, MaxSamplesPerSegment));
}

SplineSample SplineComputer::SampleAt(const ArcEntry& entry, const Matrix4& localToWorld) const {
    SplineSample sample;
    sample.position = ToWorldPoint(localToWorld, LocalPoint(entry.segment, entry.t));
    sample.distance = entry.distance;
    // Where points repeat the tangent vanishes; the spline's overall heading stands in for it.
    Vector3 direction = ToWorldDirection(localToWorld, LocalTangent(entry.segment, entry.t));
    if (IsZero(direction))
        direction = ToWorldDirection(localToWorld, points_.back() - points_.front());
    sample.direction = IsZero(direction) ? Math::Forward : glm::normalize(direction);
    return sample;
}

} // namespace Engine
