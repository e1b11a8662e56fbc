/*
 * Derives world poses from local ones by walking up the parent chain. Setters store a local value
 * and mark the cached world matrix here and below as out of date, telling listeners on the way;
 * localToWorldMatrix() rebuilds it at the next read. World setters convert to local values and end
 * in the local setters, so they share that marking. Rotation and scale are not read from the
 * matrix but multiplied up the chain at each call.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = glm::normalize(rotation);
    translationRotationDirty_ = true;
    MarkWorldMoved();
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    return up == nullptr ? localPosition_ : up->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    const Transform* up = parent();
    return up == nullptr ? localRotation_ : glm::normalize(up->rotation() * localRotation_);
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), an unscaled child
// turned 90 degrees about z still reports (2, 1, 1).
Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up == nullptr ? localScale_ : up->lossyScale() * localScale_;
}

void Transform::SetPositionUnderParent(const Vector3& position) {
    SetLocalPosition(parent_->InverseTransformPoint(position));
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* up = parent();
    // World is parent times local, so the parent's turn is undone on the left: 120 degrees about y
    // under a parent at 90 gives a local 30.
    SetLocalRotation(up == nullptr ? rotation : glm::inverse(up->rotation()) * rotation);
}

Matrix4 Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        if (translationRotationDirty_) {
            translationRotation_ =
                glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
            translationRotationDirty_ = false;
        }
        const Matrix4 local = Math::Scaled(translationRotation_, localScale_);
        const Transform* up = parent();
        // Reading the parent's matrix cleans every ancestor first. A clean transform thus never
        // has a dirty one above it, which MarkWorldDirty() relies on when it stops early.
        localToWorld_ = up == nullptr ? local : up->localToWorldMatrix() * local;
        ++worldRevision_;
        worldDirty_ = false;
        onlyScaledSinceMade_ = true;
    }
    return localToWorld_;
}

void Transform::MarkCleanWorldDirty() {
    worldDirty_ = true;
    for (TransformListener* listener = listeners_; listener != nullptr; listener = listener->nextListener_)
        listener->OnWorldPoseChanged();
    // For a child this is more than a change of its own scale, hence MarkWorldMoved(); a child
    // already dirty ends the walk there.
    for (std::size_t i = 0; i < childCount(); ++i)
        GetChild(i).MarkWorldMoved();
}

// Visits the whole subtree whatever is dirty, since listeners below a dirty transform must still
// hear of a new parent.
void Transform::NotifyHierarchyChanged() {
    for (TransformListener* listener = listeners_; listener != nullptr; listener = listener->nextListener_)
        listener->OnHierarchyChanged();
    for (std::size_t i = 0; i < childCount(); ++i)
        GetChild(i).NotifyHierarchyChanged();
}

// The link lives in the listener itself, so a listener can be in one transform's list at a time,
// and only once.
void Transform::AddListener(TransformListener& listener) {
    listener.nextListener_ = listeners_;
    listeners_ = &listener;
}

void Transform::RemoveListener(TransformListener& listener) {
    // `link` is the pointer that leads to the current listener, so the head is unlinked like any
    // other; an unknown listener changes nothing.
    for (TransformListener** link = &listeners_; *link != nullptr; link = &(*link)->nextListener_)
        if (*link == &listener) {
            *link = listener.nextListener_;
            listener.nextListener_ = nullptr;
            return;
        }
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so its length is the distance moved in world units.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion turn = Math::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(localRotation_ * turn);
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    SetRotation(Math::LookRotation(point - position(), up));
}

std::size_t Transform::childCount() const {
    return owner_->childCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return owner_->GetChild(index).transform();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Read before Reparent(), while the old parent still defines the world pose. Scale is not
    // saved: keepWorld leaves the local scale as it is.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    owner_->Reparent(parent == nullptr ? nullptr : &parent->gameObject());
    MarkWorldMoved();
    NotifyHierarchyChanged();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

// Takes the first child that matches each name and never backtracks: with two children "A", "A/B"
// searches only the first. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < current->childCount() && next == nullptr; ++i)
            if (current->GetChild(i).gameObject().name() == name)
                next = &current->GetChild(i);
        if (next == nullptr)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == &ancestor)
            return true;
    return false;
}

} // namespace Engine
