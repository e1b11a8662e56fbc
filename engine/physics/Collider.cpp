// Collider: registration with the physics service, the world frame its shape is built in, and the
// changes of its transform passed on to the service.
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

Vector3 Magnitudes(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

} // namespace

Collider::~Collider() {
    // A scene freed without hooks (one discarded after it was built) still must not leave pointers
    // behind in the physics lists.
    if (physics_.physics != nullptr)
        physics_.physics->Unregister(*this);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

ColliderShape Collider::worldShape() const {
    return ShapeIn(WorldFrame::Of(transform().localToWorldMatrix(), center_));
}

// The centre's offset from the origin is at most the sum of |centre_i| times the scale along i, and
// each shape's own reach is a sum or maximum of dimensions times those scales, so the whole reach
// grows by no more than the largest factor any axis's scale grew by: at most the largest scale now
// over the smallest one it was made with. Scales far below one are not bounded, so that the large
// elements of a turn's column (one is at least a half) stay clear of the range where rounding is not
// relative.
//
// The bounds of a shape made later lie within that reach of the origin but for roundings, each a
// 2^-24 part of the magnitudes it is made of, a few dozen at most; the margins are hundreds of times
// that.
void Collider::MakeShape() {
    constexpr float SmallestScale = 0x1p-64f;
    const Matrix4 localToWorld = transform().localToWorldMatrix();
    const WorldFrame frame = WorldFrame::Of(localToWorld, center_);
    physics_.shape = ShapeIn(frame);
    physics_.bounds = physics_.shape.bounds();
    const Vector3 origin(localToWorld[3]);
    const Vector3 made = Magnitudes(transform().localScale());
    const float reach = glm::dot(Magnitudes(center_), frame.scale) + physics_.shape.reach();
    physics_.origin = origin;
    physics_.reachPerScale = made.x >= SmallestScale && made.y >= SmallestScale && made.z >= SmallestScale
                                 ? reach * (1.0f + 0x1p-12f) / std::min(made.x, std::min(made.y, made.z))
                                 : std::numeric_limits<float>::infinity();
    const Vector3 distance = Magnitudes(origin);
    physics_.slack = (distance.x + distance.y + distance.z) * 0x1p-16f + 0x1p-100f;
    physics_.worldRevision = transform().worldRevision();
    physics_.dimensionsChanged = false;
    physics_.shapeStale = false;
    physics_.staleSteps = 0;
}

std::optional<Bounds> Collider::BoundsSinceScaled() const {
    const std::optional<float> margin = MarginSinceScaled();
    if (!margin)
        return std::nullopt;
    return Bounds{physics_.origin - *margin, physics_.origin + *margin};
}

Collider::WorldFrame Collider::WorldFrame::Of(const Matrix4& localToWorld, const Vector3& center) {
    WorldFrame frame{Vector3(localToWorld * glm::vec4(center, 1.0f)), {}, {}};
    for (int i = 0; i < 3; ++i) {
        frame.columns[i] = Vector3(localToWorld[i]);
        frame.scale[i] = glm::length(frame.columns[i]);
    }
    return frame;
}

Vector3 Collider::WorldFrame::Axis(int i) const {
    if (scale[i] > 0.0f)
        return columns[i] / scale[i];
    Vector3 unit(0.0f);
    unit[i] = 1.0f;
    return unit;
}

void Collider::OnCreate() {
    if (Physics* physics = runtime().FindService<Physics>())
        physics->Register(*this);
}

void Collider::OnWorldPoseChanged() {
    if (physics_.physics != nullptr)
        physics_.physics->NoticeMoved(*this);
}

void Collider::OnHierarchyChanged() {
    if (physics_.physics != nullptr)
        physics_.physics->NoticeReparented(*this);
}

void Collider::OnDestroyed() {
    if (physics_.physics != nullptr)
        physics_.physics->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (physics_.physics != nullptr)
        physics_.physics->NoticeReshaped(*this);
}

} // namespace Engine
