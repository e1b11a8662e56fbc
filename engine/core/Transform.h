// Transform: where a scene object is. Local position, rotation and scale relative to its parent; the
// world matrix is derived from the parent chain when it is read and kept until the pose of this
// transform or of an ancestor changes. Listeners (colliders) hear of those changes as they happen.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformListener.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

class GameObject;

class alignas(64) Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        translationRotationDirty_ = true;
        MarkWorldMoved();
    }
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        MarkWorldDirty();
    }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    // World Euler angles in degrees, each in 0..360.
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position) {
        if (parent_ == nullptr)
            SetLocalPosition(position);
        else
            SetPositionUnderParent(position);
    }
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Math::Forward; }
    Vector3 right() const { return rotation() * Math::Right; }
    Vector3 up() const { return rotation() * Math::Up; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    // Counts the world matrices made: a reader that keeps the number knows whether the matrix it read
    // is still the one made last.
    std::uint32_t worldRevision() const { return worldRevision_; }
    // Whether nothing has changed since the matrix of `revision` was made but this transform's own
    // scale, on a transform without a parent. The translation column is then still that matrix's to
    // the bit, and each axis element of the matrix the scale gives now is the rotation's times the
    // scale, rounded once: it differs from that matrix's by the ratio of the scales and two roundings.
    bool OnlyScaledSince(std::uint32_t revision) const {
        return parent_ == nullptr && revision == worldRevision_ && onlyScaledSinceMade_;
    }
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    // Moves by `delta`, in world axes or in this transform's own axes.
    void Translate(const Vector3& delta, bool worldSpace = false);
    // Turns by Euler degrees (z, then x, then y) about world axes or about the local axes.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    // Turns so that forward points at `point`, with up as close to `up` as it can be.
    void LookAt(const Vector3& point, const Vector3& up = Math::Up);

    Transform* parent() const { return parent_; }
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    // Re-parents the object (nullptr: to the root of its scene). With `keepWorld` the world pose is
    // kept and the local pose recomputed; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool keepWorld = true);
    // The descendant at a slash-separated path of child names ("Body/Hand"), or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // `listener` hears of changes to this transform's world pose and hierarchy until it is removed;
    // it must be removed before it is destroyed. One added while the world matrix is out of date
    // hears of the next change only once the matrix has been made.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class GameObject;
    void Die() { MarkDead(); }
    // The cached world matrix of this transform and of every one below it must be made anew. A dirty
    // transform's descendants are always dirty too, and their listeners have been told since they
    // became so, which lets this stop at the first dirty one, and a setter of a transform that nobody
    // has read since it last changed do no more than store.
    void MarkWorldDirty() {
        if (!worldDirty_)
            MarkCleanWorldDirty();
    }
    // The same for a change that is more than this transform's own scale. Descendants of a dirty
    // transform have all been marked moved, by the walk that made it dirty.
    void MarkWorldMoved() {
        onlyScaledSinceMade_ = false;
        MarkWorldDirty();
    }
    void MarkCleanWorldDirty();
    void SetPositionUnderParent(const Vector3& position);
    void NotifyHierarchyChanged();

    // What a setter and a world read touch comes first, in the transform's first cache line; the
    // rotation, the hierarchy and the matrices follow.
    // The parent object's transform, kept by the object: every world read walks up through it.
    Transform* parent_ = nullptr;
    mutable std::uint32_t worldRevision_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool translationRotationDirty_ = true;
    // Whether the scale is all that changed since the world matrix was made.
    mutable bool onlyScaledSinceMade_ = false;
    Vector3 localPosition_{0.0f};
    Vector3 localScale_{1.0f};
    Quaternion localRotation_ = Math::Identity();
    GameObject* owner_;
    TransformListener* listeners_ = nullptr;
    // Read far more often than the local pose changes (colliders, followers, the renderer).
    mutable Matrix4 localToWorld_{1.0f};
    // The local matrix before its scale, kept apart because breathing and punching props change only
    // their scale, frame after frame.
    mutable Matrix4 translationRotation_{1.0f};
};

} // namespace Engine
