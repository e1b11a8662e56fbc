// Interpolation is written as a * (1 - t) + b * t so that progress 1 lands exactly on the end value
// and 0 exactly on the start value, whatever rounding the difference would bring. A jump's arcs run
// in plain time, like a body under gravity, while its way across follows the ease.
#include "engine/tween/TweenMotion.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::TweenMotion {

namespace {

// Neither the cast nor the pointer is checked: the caller must know that the target is alive and
// is a Transform. ReadStart and Apply therefore turn away Float and Sequence slots before they
// come here.
Transform& TargetOf(const TweenSlot& slot) {
    return *static_cast<Transform*>(slot.target.Get());
}

Vector3 PositionOf(const Transform& transform, bool local) {
    return local ? transform.localPosition() : transform.position();
}

void SetPosition(Transform& transform, bool local, const Vector3& position) {
    if (local)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}

Quaternion RotationOf(const Transform& transform, bool local) {
    return local ? transform.localRotation() : transform.rotation();
}

void SetRotation(Transform& transform, bool local, const Quaternion& rotation) {
    if (local)
        transform.SetLocalRotation(rotation);
    else
        transform.SetRotation(rotation);
}

// `t` may lie outside 0..1 when an ease overshoots: from 2 to 10 at t = 1.1 gives 2 * -0.1 + 10 *
// 1.1 = 10.8.
float Mix(float from, float to, float t) {
    return from * (1.0f - t) + to * t;
}

Vector3 Mix(const Vector3& from, const Vector3& to, float t) {
    return from * (1.0f - t) + to * t;
}

// Unclamped, so that back and elastic eases overshoot a turn as they do a move.
Quaternion MixRotation(const Quaternion& from, const Quaternion& to, float t) {
    // Slerp and normalize may round, so the end rotation is handed back untouched.
    if (t == 1.0f)
        return to;
    return glm::normalize(glm::slerp(from, to, t));
}

float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same turn, hence the abs. The min keeps rounding from
    // pushing the cosine past 1, where acos gives NaN. The dot product is the cosine of half the
    // angle: 0.7071 means 45 degrees, so a turn of 90.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(cosHalf) * Math::Rad2Deg;
}

// The fast way keeps each Euler component within 180 degrees of its start.
Vector3 NearestEuler(const Vector3& from, const Vector3& to) {
    // From 350 to 10 the difference is +20, so the end becomes 370 and the mix climbs 20 degrees
    // instead of running back through 340.
    return from + Vector3(Math::DeltaAngle(from.x, to.x), Math::DeltaAngle(from.y, to.y),
                          Math::DeltaAngle(from.z, to.z));
}

void ReadStartRotation(TweenSlot& slot, const Transform& transform) {
    if (slot.rotateMode == RotateMode::Fast) {
        slot.from = slot.local ? transform.localEulerAngles() : transform.eulerAngles();
        // Replaces the requested angles with equal ones near the start, so Apply and Distance must
        // come after this.
        slot.to = NearestEuler(slot.from, slot.to);
    } else {
        slot.fromRotation = RotationOf(transform, slot.local);
        slot.toRotation = Math::Euler(slot.to);
    }
}

void ApplyRotation(const TweenSlot& slot, Transform& transform, float t) {
    if (slot.rotateMode == RotateMode::Fast)
        SetRotation(transform, slot.local, Math::Euler(Mix(slot.from, slot.to, t)));
    else
        SetRotation(transform, slot.local, MixRotation(slot.fromRotation, slot.toRotation, t));
}

} // namespace

void ReadStart(TweenSlot& slot) {
    // A float tween's target may be null or some other object, so this return has to precede
    // TargetOf.
    if (slot.kind == TweenKind::Float || slot.kind == TweenKind::Sequence)
        return;
    const Transform& transform = TargetOf(slot);
    switch (slot.kind) {
    case TweenKind::Move:
    case TweenKind::MoveAxis:
    case TweenKind::Jump:
        slot.from = PositionOf(transform, slot.local);
        break;
    case TweenKind::Rotate:
        ReadStartRotation(slot, transform);
        break;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
        slot.from = transform.localScale();
        break;
    case TweenKind::PunchRotation:
        slot.fromRotation = transform.localRotation();
        break;
    case TweenKind::LookAt:
        slot.fromRotation = transform.rotation();
        // Here `to` is a world point. The turn is worked out once, so moving the target later does
        // not re-aim it.
        slot.toRotation = Math::LookRotation(slot.to - transform.position());
        break;
    case TweenKind::Float:
    case TweenKind::Sequence:
        break;
    }
}

void Apply(TweenSlot& slot, float progress) {
    // Values are built from the stored start, not from the last one set, so rounding does not pile
    // up from update to update.
    const float t = Evaluate(slot.ease, progress);
    if (slot.kind == TweenKind::Float) {
        if (slot.setter)
            slot.setter(Mix(slot.from.x, slot.to.x, t));
        // The setter may have ended this tween, so the slot is not touched after the call.
        return;
    }
    if (slot.kind == TweenKind::Sequence)
        return;
    Transform& transform = TargetOf(slot);
    switch (slot.kind) {
    case TweenKind::Move:
        SetPosition(transform, slot.local, Mix(slot.from, slot.to, t));
        break;
    case TweenKind::MoveAxis: {
        // Read afresh on each call, so the other two axes keep whatever else has moved them since
        // the start.
        Vector3 position = PositionOf(transform, slot.local);
        position[slot.axis] = Mix(slot.from[slot.axis], slot.to[slot.axis], t);
        SetPosition(transform, slot.local, position);
        break;
    }
    case TweenKind::Rotate:
        ApplyRotation(slot, transform, t);
        break;
    case TweenKind::Scale:
        transform.SetLocalScale(Mix(slot.from, slot.to, t));
        break;
    case TweenKind::PunchScale:
        // For punches `to` holds the punch vector, not an end value. The offset is 0 at t = 1,
        // which leaves exactly `from`.
        transform.SetLocalScale(slot.from + slot.to * PunchOffset(t, slot.count, slot.amount));
        break;
    case TweenKind::PunchRotation:
        // The punch stands on the right of the product so that it turns about the target's own
        // axes; swapped, it would turn about the parent's.
        transform.SetLocalRotation(slot.fromRotation *
                                   Math::Euler(slot.to * PunchOffset(t, slot.count, slot.amount)));
        break;
    case TweenKind::Jump: {
        Vector3 position = Mix(slot.from, slot.to, t);
        position.y += slot.amount * JumpHeight(progress, slot.count);
        SetPosition(transform, slot.local, position);
        break;
    }
    case TweenKind::LookAt:
        transform.SetRotation(MixRotation(slot.fromRotation, slot.toRotation, t));
        break;
    case TweenKind::Float:
    case TweenKind::Sequence:
        break;
    }
}

std::optional<float> Distance(const TweenSlot& slot) {
    switch (slot.kind) {
    case TweenKind::Move:
    case TweenKind::Jump:
    case TweenKind::Scale:
        return glm::length(slot.to - slot.from);
    case TweenKind::MoveAxis:
        return std::abs(slot.to[slot.axis] - slot.from[slot.axis]);
    case TweenKind::Float:
        return std::abs(slot.to.x - slot.from.x);
    case TweenKind::Rotate:
        // Fast mode fills only the Euler fields, so the rotations are built from them here.
        if (slot.rotateMode == RotateMode::Fast)
            return DegreesBetween(Math::Euler(slot.from), Math::Euler(slot.to));
        return DegreesBetween(slot.fromRotation, slot.toRotation);
    case TweenKind::LookAt:
        return DegreesBetween(slot.fromRotation, slot.toRotation);
    case TweenKind::PunchScale:
    case TweenKind::PunchRotation:
    case TweenKind::Sequence:
        break;
    }
    // An empty result lets the caller tell a tween without a distance from one whose distance is
    // 0.
    return std::nullopt;
}

// With vibrato 4, elasticity 0.5 and t = 0.375, swing is 1.5 and index 1: amplitude 0.75, side
// -0.5, sine 1, so the offset is -0.375.
float PunchOffset(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f)
        return 0.0f;
    // A vibrato of zero or less counts as one swing, which also keeps the division below from
    // being by zero.
    const int swings = std::max(1, vibrato);
    const float swing = t * static_cast<float>(swings);
    const int index = std::min(swings - 1, static_cast<int>(swing));
    const float amplitude = 1.0f - static_cast<float>(index) / static_cast<float>(swings);
    const float side = index % 2 == 0 ? 1.0f : -Math::Clamp01(elasticity);
    return side * amplitude * std::sin(std::numbers::pi_v<float> * (swing - static_cast<float>(index)));
}

float JumpHeight(float t, int jumps) {
    if (t <= 0.0f || t >= 1.0f)
        return 0.0f;
    // The whole part of `arc` counts the finished jumps and the fraction is the place within the
    // current one. With 2 jumps and t = 0.625, arc is 1.25 and phase 0.25, so the height is 4 *
    // 0.25 * 0.75 = 0.75.
    const float arc = t * static_cast<float>(std::max(1, jumps));
    const float phase = arc - std::floor(arc);
    return 4.0f * phase * (1.0f - phase);
}

} // namespace Engine::TweenMotion
