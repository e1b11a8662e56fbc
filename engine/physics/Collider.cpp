// Collider: registration with the physics service, the world frame its shape is built in, and the
// changes of its transform passed on to the service.
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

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
    const Matrix4 localToWorld = transform().localToWorldMatrix();
    WorldFrame frame{Vector3(localToWorld * glm::vec4(center_, 1.0f)), {}, {}};
    for (int i = 0; i < 3; ++i) {
        frame.columns[i] = Vector3(localToWorld[i]);
        frame.scale[i] = glm::length(frame.columns[i]);
    }
    return ShapeIn(frame);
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
