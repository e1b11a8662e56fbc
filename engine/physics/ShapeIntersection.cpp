// Exact overlap tests: separating axes for two boxes, closest points for boxes against segments
// and for segments against segments.
#include "engine/physics/ShapeIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr float Epsilon = 1e-6f;

Vector3 Direction(const Vector3& vector, const Vector3& fallback) {
    const float length = glm::length(vector);
    return length > Epsilon ? vector / length : fallback;
}

// Closest points of segments p1-q1 and p2-q2 (degenerate segments allowed).
void ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                             Vector3& onFirst, Vector3& onSecond) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= Epsilon && e > Epsilon) {
        t = Math::Clamp01(f / e);
    } else if (a > Epsilon) {
        const float c = glm::dot(d1, r);
        if (e <= Epsilon) {
            s = Math::Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > Epsilon ? Math::Clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Math::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Math::Clamp01((b - c) / a);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

std::optional<ShapeContact> CapsuleCapsule(const ColliderShape& a, const ColliderShape& b) {
    Vector3 onA;
    Vector3 onB;
    ClosestPointsOfSegments(a.segmentStart, a.segmentEnd, b.segmentStart, b.segmentEnd, onA, onB);
    const float reach = a.radius + b.radius;
    const Vector3 apart = onA - onB;
    if (glm::dot(apart, apart) > reach * reach)
        return std::nullopt;
    const Vector3 normal = Direction(apart, Math::Up);
    return ShapeContact{((onA - normal * a.radius) + (onB + normal * b.radius)) * 0.5f, normal};
}

Vector3 ToBoxSpace(const ColliderShape& box, const Vector3& point) {
    const Vector3 offset = point - box.center;
    return {glm::dot(offset, box.axes[0]), glm::dot(offset, box.axes[1]), glm::dot(offset, box.axes[2])};
}

Vector3 FromBoxSpace(const ColliderShape& box, const Vector3& local) {
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

float DistanceSquaredToBox(const Vector3& local, const Vector3& halfExtents) {
    const Vector3 outside = local - glm::clamp(local, -halfExtents, halfExtents);
    return glm::dot(outside, outside);
}

// Where the squared distance to the box is least for t in [from, to], a stretch over which each
// axis stays on one side of the box (or within it).
float PieceMinimum(const Vector3& start, const Vector3& delta, const Vector3& halfExtents, float from,
                   float to) {
    const Vector3 middle = start + delta * ((from + to) * 0.5f);
    float a = 0.0f;
    float b = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float limit = halfExtents[axis];
        if (middle[axis] >= -limit && middle[axis] <= limit)
            continue;
        const float face = middle[axis] < 0.0f ? -limit : limit;
        a += delta[axis] * delta[axis];
        b += 2.0f * delta[axis] * (start[axis] - face);
    }
    return a > 0.0f ? Math::Clamp(-b / (2.0f * a), from, to) : from;
}

// The point of a segment (in box space) nearest the box. The squared distance is convex along the
// segment and quadratic between the places where the segment crosses a face plane, so the nearest
// point is the lowest of the pieces' own minima.
Vector3 SegmentPointNearestBox(const Vector3& start, const Vector3& end, const Vector3& halfExtents) {
    const Vector3 delta = end - start;
    std::array<float, 8> cuts{0.0f};
    std::size_t count = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == 0.0f)
            continue;
        for (const float face : {-halfExtents[axis], halfExtents[axis]}) {
            const float t = (face - start[axis]) / delta[axis];
            if (t > 0.0f && t < 1.0f)
                cuts[count++] = t;
        }
    }
    cuts[count++] = 1.0f;
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(count));
    Vector3 nearest = start;
    float least = std::numeric_limits<float>::max();
    for (std::size_t piece = 0; piece + 1 < count; ++piece) {
        const float from = cuts[piece];
        const float to = cuts[piece + 1];
        const float t = PieceMinimum(start, delta, halfExtents, from, to);
        const Vector3 point = start + delta * t;
        const float distance = DistanceSquaredToBox(point, halfExtents);
        if (distance < least) {
            least = distance;
            nearest = point;
        }
    }
    return nearest;
}

// For a point inside the box: the face it is nearest, as an outward box-space normal.
Vector3 NearestFaceNormal(const Vector3& local, const Vector3& halfExtents) {
    int axis = 0;
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float depth = halfExtents[i] - std::abs(local[i]);
        if (depth < least) {
            least = depth;
            axis = i;
        }
    }
    Vector3 normal(0.0f);
    normal[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    return normal;
}

// Normal from the box towards the capsule.
std::optional<ShapeContact> BoxCapsule(const ColliderShape& box, const ColliderShape& capsule) {
    const Vector3 nearest = SegmentPointNearestBox(ToBoxSpace(box, capsule.segmentStart),
                                                   ToBoxSpace(box, capsule.segmentEnd), box.halfExtents);
    const Vector3 onBox = glm::clamp(nearest, -box.halfExtents, box.halfExtents);
    const Vector3 outside = nearest - onBox;
    const float distanceSquared = glm::dot(outside, outside);
    if (distanceSquared > capsule.radius * capsule.radius)
        return std::nullopt;
    const Vector3 localNormal = distanceSquared > Epsilon * Epsilon
                                    ? outside / std::sqrt(distanceSquared)
                                    : NearestFaceNormal(nearest, box.halfExtents);
    const Vector3 normal =
        box.axes[0] * localNormal.x + box.axes[1] * localNormal.y + box.axes[2] * localNormal.z;
    return ShapeContact{FromBoxSpace(box, onBox), normal};
}

// How far two boxes overlap when projected on `axis` (unit); negative when it separates them.
float OverlapAlong(const ColliderShape& a, const ColliderShape& b, const Vector3& axis) {
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i)
        reach += std::abs(glm::dot(a.axes[i], axis)) * a.halfExtents[i] +
                 std::abs(glm::dot(b.axes[i], axis)) * b.halfExtents[i];
    return reach - std::abs(glm::dot(b.center - a.center, axis));
}

std::optional<ShapeContact> BoxBox(const ColliderShape& a, const ColliderShape& b) {
    std::array<Vector3, 15> axes;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        axes[count++] = a.axes[i];
        axes[count++] = b.axes[i];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vector3 cross = glm::cross(a.axes[i], b.axes[j]);
            // Parallel edges give no new axis; the face axes already cover them.
            if (glm::dot(cross, cross) > Epsilon)
                axes[count++] = glm::normalize(cross);
        }
    float least = std::numeric_limits<float>::max();
    Vector3 normal = Math::Up;
    for (int i = 0; i < count; ++i) {
        const float overlap = OverlapAlong(a, b, axes[i]);
        if (overlap < 0.0f)
            return std::nullopt;
        if (overlap < least) {
            least = overlap;
            normal = axes[i];
        }
    }
    if (glm::dot(a.center - b.center, normal) < 0.0f)
        normal = -normal;
    return ShapeContact{a.bounds().Intersection(b.bounds()).center(), normal};
}

std::optional<ShapeContact> Flipped(std::optional<ShapeContact> contact) {
    if (contact)
        contact->normal = -contact->normal;
    return contact;
}

} // namespace

std::optional<ShapeContact> Intersect(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box)
        return BoxBox(a, b);
    if (a.kind == Kind::Box)
        return Flipped(BoxCapsule(a, b));
    if (b.kind == Kind::Box)
        return BoxCapsule(b, a);
    return CapsuleCapsule(a, b);
}

} // namespace Engine
