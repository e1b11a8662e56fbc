// Collider: the base of every volume that takes part in physics (box, sphere, capsule). It may sit
// on any object of a hierarchy; it moves with the nearest Rigidbody on its object or an ancestor,
// and without one it is part of the level's static set. A trigger reports what enters and leaves it;
// a solid collider reports the contacts it begins. Its transform tells it when its world pose
// changes, and it passes that on to the physics service, so that nothing polls it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformListener.h"
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Physics;
class Rigidbody;

class Collider : public Component, private TransformListener {
public:
    // The farthest a volume reaches from its object, in world units: beyond it a float no longer
    // places a point within a millimetre, and no level is that large.
    static constexpr float MaxExtent = 10000.0f;

    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    // Centre of the volume, in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The nearest Rigidbody on this object or an ancestor (looked up now), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The volume in world space, as the transform places it now.
    ColliderShape worldShape() const;
    Bounds bounds() const { return worldShape().bounds(); }

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    // The object's world frame at the collider's centre: the matrix's axis columns and the scale
    // along each, their length. Unit axes are made on demand, as a sphere needs none.
    struct WorldFrame {
        Vector3 center;
        std::array<Vector3, 3> columns;
        Vector3 scale;

        static WorldFrame Of(const Matrix4& localToWorld, const Vector3& center);
        // Axis i as a unit vector; the world's axis i where the scale flattens it to nothing.
        Vector3 Axis(int i) const;
    };

    Collider() = default;
    virtual ColliderShape ShapeIn(const WorldFrame& frame) const = 0;
    // Subclasses call this when code changes a dimension, so a static collider is placed anew.
    void ShapeChanged();
    template <typename T>
    static void DescribeCollider(TypeBuilder<T>& type);

    bool isTrigger_ = false;
    Vector3 center_{0.0f};

private:
    friend class Physics;
    friend class StaticColliderSet;

    // Which of the physics service's lists holds the collider.
    enum class Placement : std::uint8_t { None, PendingStatic, Static, Drifting, Moving };

    // Kept by the physics service: the world shape it last computed and how it files the collider.
    struct PhysicsState {
        Physics* physics = nullptr;
        Rigidbody* body = nullptr;
        Placement placement = Placement::None;
        std::uint32_t serial = 0;
        bool active = false;
        // The world pose (or a dimension) changed since the shape was computed.
        bool poseChanged = true;
        bool dimensionsChanged = false;
        // A changing collider no mover could reach keeps the shape of an earlier pose, while `bounds`
        // enclose its present one; `staleSteps` counts the steps it has done so.
        bool shapeStale = false;
        int staleSteps = 0;
        // A changing collider found out of every mover's reach waits on the service's parked list,
        // out of the sweep, for as long as it stays so.
        bool parked = false;
        bool hierarchyChanged = false;
        // On the service's list of colliders whose change it must look at before the next step.
        bool noticed = false;
        // A moving collider whose shape is the one it had in the last step.
        bool resting = false;
        int restingSteps = 0;
        ColliderShape shape;
        Bounds bounds;
        // When the shape was made: the object's world origin, how far the shape reached from it for
        // each unit of the transform's scale and the margin for roundings that does not grow with it,
        // and the revision of the transform's matrix it was made from.
        Vector3 origin{0.0f};
        float reachPerScale = 0.0f;
        float slack = 0.0f;
        std::uint32_t worldRevision = 0;
        // While it rests: the static colliders its shape meets, and the revision of the static set
        // they were found in.
        std::vector<Collider*> touchedStatics;
        std::uint64_t touchedRevision = 0;
        bool touchedKnown = false;
    };

    // Makes the world shape and its bounds anew, with what BoundsSinceScaled needs later.
    void MakeShape();
    // Bounds no smaller than those of the shape the transform gives now, from what the last shape
    // made reached, when only the transform's own scale has changed since; nullopt otherwise.
    std::optional<Bounds> BoundsSinceScaled() const;
    // How far those bounds reach from the origin the last shape was made at, on every axis. Inline, as
    // every changing collider far from the movers asks it in every step.
    std::optional<float> MarginSinceScaled() const;
    void OnWorldPoseChanged() override;
    void OnHierarchyChanged() override;

    PhysicsState physics_;
};

// An infinite reach per scale times a zero scale gives a NaN, which fails the test too; so does a
// scale that is a NaN, in the sum, where the largest may have passed over it.
inline std::optional<float> Collider::MarginSinceScaled() const {
    if (physics_.dimensionsChanged || !transform().OnlyScaledSince(physics_.worldRevision))
        return std::nullopt;
    const Vector3 scale = transform().localScale();
    const float x = std::abs(scale.x);
    const float y = std::abs(scale.y);
    const float z = std::abs(scale.z);
    const float margin = std::max(x, std::max(y, z)) * physics_.reachPerScale + physics_.slack;
    if (!std::isfinite(margin) || !std::isfinite(x + y + z))
        return std::nullopt;
    return margin;
}

template <typename T>
void Collider::DescribeCollider(TypeBuilder<T>& type) {
    type.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_))
        .Field("center", static_cast<Vector3 T::*>(&Collider::center_), Within(-MaxExtent, MaxExtent));
}

} // namespace Engine
