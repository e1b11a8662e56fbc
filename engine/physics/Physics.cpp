// Physics: registration of colliders and bodies, the step (integration, ground, sweep) and the
// delivery of the events it found.
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Engine {

namespace {

constexpr float NoPoint = std::numeric_limits<float>::infinity();

bool TakesPart(const Collider& collider) {
    return collider.alive() && collider.isActiveAndEnabled();
}

Vector3 VelocityOf(const Rigidbody* body) {
    return body == nullptr ? Vector3(0.0f) : body->velocity();
}

} // namespace

Physics& Physics::Install(Runtime& runtime) {
    if (Physics* installed = runtime.FindService<Physics>())
        return *installed;
    return runtime.AddService(std::make_unique<Physics>(), SystemPhase::Physics);
}

Physics& Physics::Of(Runtime& runtime) {
    return runtime.GetService<Physics>();
}

// A step's events are at most its begun and ended pairs, so the same room serves them.
Physics::Physics() {
    events_.reserve(2 * PairTracker::ReservedPairs);
}

std::optional<std::string> Physics::Configure(const PhysicsSettings& settings) {
    if (std::optional<std::string> error = PhysicsSettings::Validate(settings))
        return error;
    settings_ = settings;
    layers_.Reset();
    for (const LayerPair& pair : settings.ignoredLayerPairs)
        layers_.Set(pair.layerA, pair.layerB, false);
    return std::nullopt;
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
    layers_.Set(layerA, layerB, collide);
}

void Physics::PhysicsStep(float stepSeconds) {
    TakeNotices();
    IntegrateBodies(stepSeconds);
    RefreshMovers();
    RestBodiesOnGround();
    RefreshDrifting();
    statics_.Update();
    FindPairs();
    pairs_.Finish(events_);
    DeliverEvents();
}

// Registration

void Physics::Register(Collider& collider) {
    collider.physics_.physics = this;
    collider.physics_.serial = nextSerial_++;
    collider.transform().AddListener(collider);
    Place(collider, nullptr);
}

void Physics::Unregister(Collider& collider) {
    Unplace(collider);
    pairs_.Forget(collider);
    if (collider.physics_.noticed)
        std::erase(noticed_, &collider);
    collider.physics_.noticed = false;
    collider.transform().RemoveListener(collider);
    collider.physics_.physics = nullptr;
}

// Moving and changing colliders look at the flag in their own refresh; a static one must be taken
// out of the static set first.
void Physics::NoticeMoved(Collider& collider) {
    collider.physics_.poseChanged = true;
    if (collider.physics_.placement == Collider::Placement::Static)
        Queue(collider);
}

void Physics::NoticeReparented(Collider& collider) {
    collider.physics_.hierarchyChanged = true;
    Queue(collider);
}

void Physics::NoticeReshaped(Collider& collider) {
    collider.physics_.poseChanged = true;
    collider.physics_.dimensionsChanged = true;
    if (collider.physics_.placement != Collider::Placement::Static)
        return;
    statics_.Erase(collider);
    statics_.Insert(collider);
}

void Physics::Queue(Collider& collider) {
    if (collider.physics_.noticed)
        return;
    collider.physics_.noticed = true;
    noticed_.push_back(&collider);
}

void Physics::Register(Rigidbody& body) {
    body.physics_ = this;
    bodies_.push_back(&body);
    ReattachBelow(body.gameObject());
}

void Physics::Unregister(Rigidbody& body) {
    std::erase(bodies_, &body);
    body.physics_ = nullptr;
    CollectCollidersOf(body);
    // Colliders destroyed with the body leave on their own right after it.
    for (Collider* collider : toReattach_)
        if (collider->alive())
            Reattach(*collider, &body);
    toReattach_.clear();
}

void Physics::Forget(Rigidbody& body) {
    std::erase(bodies_, &body);
    body.physics_ = nullptr;
    CollectCollidersOf(body);
    for (Collider* collider : toReattach_) {
        Unplace(*collider);
        PlaceDrifting(*collider);
    }
    toReattach_.clear();
}

void Physics::CollectCollidersOf(const Rigidbody& body) {
    toReattach_.clear();
    for (Collider* collider : movers_)
        if (collider->physics_.body == &body)
            toReattach_.push_back(collider);
}

void Physics::Place(Collider& collider, const Rigidbody* leaving) {
    if (Rigidbody* body = NearestBody(collider, leaving))
        PlaceMoving(collider, *body);
    else
        statics_.Insert(collider);
}

void Physics::PlaceMoving(Collider& collider, Rigidbody& body) {
    collider.physics_.body = &body;
    collider.physics_.placement = Collider::Placement::Moving;
    collider.physics_.active = false;
    collider.physics_.poseChanged = true;
    collider.physics_.resting = false;
    collider.physics_.touchedKnown = false;
    movers_.push_back(&collider);
}

void Physics::PlaceDrifting(Collider& collider) {
    collider.physics_.placement = Collider::Placement::Drifting;
    collider.physics_.restingSteps = 0;
    collider.physics_.active = false;
    collider.physics_.poseChanged = true;
    drifting_.push_back(&collider);
}

void Physics::Unplace(Collider& collider) {
    switch (collider.physics_.placement) {
    case Collider::Placement::PendingStatic:
    case Collider::Placement::Static:
        statics_.Erase(collider);
        break;
    case Collider::Placement::Drifting:
        std::erase(collider.physics_.parked ? parked_ : drifting_, &collider);
        collider.physics_.parked = false;
        break;
    case Collider::Placement::Moving:
        std::erase(movers_, &collider);
        break;
    case Collider::Placement::None:
        break;
    }
    collider.physics_.placement = Collider::Placement::None;
    collider.physics_.body = nullptr;
}

void Physics::Reattach(Collider& collider, const Rigidbody* leaving) {
    if (NearestBody(collider, leaving) == collider.physics_.body)
        return;
    Unplace(collider);
    Place(collider, leaving);
}

void Physics::ReattachBelow(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* collider = component->As<Collider>(); collider && collider->physics_.physics == this)
            Reattach(*collider, nullptr);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        ReattachBelow(object.GetChild(i));
}

Rigidbody* Physics::NearestBody(const Collider& collider, const Rigidbody* leaving) {
    for (const GameObject* object = &collider.gameObject(); object != nullptr; object = object->parent())
        for (const auto& component : object->components())
            if (auto* body = component->As<Rigidbody>(); body && body != leaving && body->alive())
                return body;
    return nullptr;
}

// The step

void Physics::TakeNotices() {
    // Reattaching may notice more; those wait for the next step.
    taking_.swap(noticed_);
    for (Collider* collider : taking_) {
        Collider::PhysicsState& state = collider->physics_;
        state.noticed = false;
        if (state.hierarchyChanged) {
            state.hierarchyChanged = false;
            Reattach(*collider, nullptr);
        }
        // It may have been moved under a body; without one it is swept every step until it settles.
        if (state.placement == Collider::Placement::Static && state.poseChanged) {
            Unplace(*collider);
            if (Rigidbody* body = NearestBody(*collider, nullptr))
                PlaceMoving(*collider, *body);
            else
                PlaceDrifting(*collider);
        }
    }
    taking_.clear();
}

void Physics::IntegrateBodies(float stepSeconds) {
    for (Rigidbody* body : bodies_) {
        body->lowestPoint_ = NoPoint;
        if (!body->isActiveAndEnabled())
            continue;
        Transform& transform = body->transform();
        const Vector3 position = transform.position();
        if (body->isKinematic_) {
            if (body->measured_)
                body->velocity_ = (position - body->lastPosition_) / stepSeconds;
            body->lastPosition_ = position;
            body->measured_ = true;
        } else {
            const Vector3 gravity = body->useGravity_ ? settings_.gravity : Vector3(0.0f);
            body->velocity_ += (gravity + body->pendingForce_ / body->mass_) * stepSeconds +
                               body->pendingImpulse_ / body->mass_;
            transform.SetPosition(position + body->velocity_ * stepSeconds);
            body->measured_ = false;
        }
        body->pendingForce_ = Vector3(0.0f);
        body->pendingImpulse_ = Vector3(0.0f);
    }
}

void Physics::RefreshMovers() {
    for (Collider* collider : movers_) {
        Collider::PhysicsState& state = collider->physics_;
        state.active = collider->isActiveAndEnabled();
        if (!state.active)
            continue;
        state.resting = !state.poseChanged;
        if (state.poseChanged) {
            state.poseChanged = false;
            collider->MakeShape();
        }
        Rigidbody& body = *state.body;
        if (!collider->isTrigger() && !body.isKinematic_)
            body.lowestPoint_ = std::min(body.lowestPoint_, state.bounds.min.y);
    }
}

// A body stands on the ground with its lowest solid collider, or with its origin when it has none.
void Physics::RestBodiesOnGround() {
    if (!settings_.groundEnabled)
        return;
    for (Rigidbody* body : bodies_) {
        body->groundLift_ = 0.0f;
        if (body->isKinematic_ || !body->isActiveAndEnabled())
            continue;
        Transform& transform = body->transform();
        const float lowest = body->lowestPoint_ == NoPoint ? transform.position().y : body->lowestPoint_;
        if (lowest >= settings_.groundHeight)
            continue;
        body->groundLift_ = settings_.groundHeight - lowest;
        transform.SetPosition(transform.position() + Vector3(0.0f, body->groundLift_, 0.0f));
        body->velocity_.y = std::max(0.0f, body->velocity_.y);
    }
    for (Collider* collider : movers_) {
        Collider::PhysicsState& state = collider->physics_;
        if (state.active && state.body->groundLift_ > 0.0f) {
            state.shape.Translate(Vector3(0.0f, state.body->groundLift_, 0.0f));
            state.bounds = state.shape.bounds();
            state.resting = false;
        }
    }
}

// A collider whose shape is stale hears of no change (its transform tells only of the first after
// its matrix was read), so it counts as changing in every step.
//
// One whose shape stays stale is parked: out of every mover's reach, it could meet nothing in the
// sweep, so it leaves drifting_ (and with it the sort, the sweep and the reach of the search) until
// RefreshParked finds it may come within reach, has changed more than its scale, or must have its
// shape made.
void Physics::RefreshDrifting() {
    GatherMoverBounds();
    RefreshParked();
    longestDriftingZ_ = 0.0f;
    for (std::size_t i = 0; i < drifting_.size();) {
        Collider& collider = *drifting_[i];
        Collider::PhysicsState& state = collider.physics_;
        state.active = collider.isActiveAndEnabled();
        if (state.poseChanged || state.shapeStale) {
            state.poseChanged = false;
            state.restingSteps = 0;
            if (RefreshDriftingShape(collider)) {
                Park(i);
                continue;
            }
        } else if (++state.restingSteps >= StepsToSettle) {
            drifting_[i] = drifting_.back();
            drifting_.pop_back();
            statics_.Insert(collider);
            continue;
        }
        longestDriftingZ_ = std::max(longestDriftingZ_, state.bounds.size().z);
        ++i;
    }
}

// A box whose start along z is not a number meets nothing, and would break the order the search
// of the boxes relies on.
void Physics::GatherMoverBounds() {
    moverBounds_.clear();
    longestMoverZ_ = 0.0f;
    moversEndZ_ = -std::numeric_limits<float>::infinity();
    for (const Collider* mover : movers_) {
        const Bounds& bounds = mover->physics_.bounds;
        if (!mover->physics_.active || std::isnan(bounds.min.z))
            continue;
        moverBounds_.push_back(bounds);
        longestMoverZ_ = std::max(longestMoverZ_, bounds.size().z);
        moversEndZ_ = std::max(moversEndZ_, bounds.max.z);
    }
    SortAlongZ(moverBounds_, [](const Bounds& bounds) { return bounds.min.z; });
}

// Most changing colliders lie before or past every mover, which two comparisons tell. Among them,
// the movers' boxes are sorted by where they begin along z, so those that can overlap `bounds` lie
// just before the first that begins past it, no further back than the longest of them.
bool Physics::AnyMoverReaches(const Bounds& bounds) const {
    if (moverBounds_.empty() || bounds.max.z < moverBounds_.front().min.z || bounds.min.z > moversEndZ_)
        return false;
    const auto end = std::upper_bound(moverBounds_.begin(), moverBounds_.end(), bounds.max.z,
                                      [](float z, const Bounds& mover) { return z < mover.min.z; });
    const float reach = bounds.min.z - longestMoverZ_;
    for (auto mover = end; mover != moverBounds_.begin();) {
        --mover;
        if (mover->min.z < reach)
            return false;
        if (mover->Overlaps(bounds))
            return true;
    }
    return false;
}

// A collider whose box no mover's box overlaps this step needs no shape: a pair is tried only where
// the boxes overlap, and bounds that enclose its present shape keep it in its place in the sweep,
// where no mover meets them. It waits no longer than it would take to settle, so that it hears of
// its changes again and can.
bool Physics::RefreshDriftingShape(Collider& collider) {
    Collider::PhysicsState& state = collider.physics_;
    if (state.staleSteps < StepsToSettle) {
        const std::optional<Bounds> bounds = collider.BoundsSinceScaled();
        if (bounds && !AnyMoverReaches(*bounds)) {
            state.bounds = *bounds;
            state.shapeStale = true;
            ++state.staleSteps;
            return true;
        }
    }
    collider.MakeShape();
    return false;
}

// A parked collider's pose cannot have been noticed (its transform stays dirty, and tells of no
// change), but its dimensions can; either way the drifting refresh decides. Nothing reads the bounds
// or the activity of a collider out of the sweep, so they are left to that refresh too.
bool Physics::StaysParked(const Collider& collider) const {
    const Collider::PhysicsState& state = collider.physics_;
    if (state.poseChanged || state.staleSteps >= StepsToSettle)
        return false;
    const std::optional<float> margin = collider.MarginSinceScaled();
    if (!margin)
        return false;
    // The ends along z of the bounds BoundsSinceScaled gives, by the same subtraction and addition,
    // tell most at once.
    if (moverBounds_.empty() || state.origin.z + *margin < moverBounds_.front().min.z ||
        state.origin.z - *margin > moversEndZ_)
        return true;
    return !AnyMoverReaches(Bounds{state.origin - *margin, state.origin + *margin});
}

void Physics::RefreshParked() {
    for (std::size_t i = 0; i < parked_.size();) {
        Collider& collider = *parked_[i];
        if (StaysParked(collider)) {
            ++collider.physics_.staleSteps;
            ++i;
            continue;
        }
        collider.physics_.parked = false;
        drifting_.push_back(&collider);
        parked_[i] = parked_.back();
        parked_.pop_back();
    }
}

void Physics::Park(std::size_t driftingIndex) {
    Collider& collider = *drifting_[driftingIndex];
    collider.physics_.parked = true;
    parked_.push_back(&collider);
    drifting_[driftingIndex] = drifting_.back();
    drifting_.pop_back();
}

// Colliders barely change order from one step to the next, which an insertion sort takes in one pass.
template <typename T, typename BeginZ>
void Physics::SortAlongZ(std::vector<T>& items, BeginZ beginZ) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T moving = items[i];
        const float z = beginZ(moving);
        std::size_t j = i;
        for (; j > 0 && beginZ(items[j - 1]) > z; --j)
            items[j] = items[j - 1];
        items[j] = moving;
    }
}

void Physics::SortAlongZ(std::vector<Collider*>& colliders) {
    SortAlongZ(colliders, [](const Collider* collider) { return collider->physics_.bounds.min.z; });
}

void Physics::FindPairs() {
    SortAlongZ(movers_);
    SortAlongZ(drifting_);
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        Collider& mover = *movers_[i];
        const Bounds& bounds = mover.physics_.bounds;
        if (!mover.physics_.active)
            continue;
        for (std::size_t j = i + 1; j < movers_.size() && movers_[j]->physics_.bounds.min.z <= bounds.max.z;
             ++j)
            if (movers_[j]->physics_.active)
                ConsiderPair(mover, *movers_[j]);
        if (mover.physics_.resting)
            ConsiderTouchedStatics(mover);
        else
            SweepStatics(mover);
        SweepDrifting(mover);
    }
}

void Physics::SweepStatics(Collider& mover) {
    mover.physics_.touchedKnown = false;
    const Bounds& bounds = mover.physics_.bounds;
    statics_.ForEachAlongZ(bounds.min.z, bounds.max.z, [&](Collider& other, const Bounds& otherBounds) {
        if (otherBounds.Overlaps(bounds))
            ConsiderPair(mover, other);
    });
}

// What a static collider can change without leaving the set (its activity, its layer, the layer
// matrix, its trigger flag) is asked again every step; only whether the shapes meet is kept.
void Physics::ConsiderTouchedStatics(Collider& mover) {
    Collider::PhysicsState& state = mover.physics_;
    if (!state.touchedKnown || state.touchedRevision != statics_.revision())
        FindTouchedStatics(mover);
    for (Collider* other : state.touchedStatics)
        if (MayMeet(mover, *other))
            AddPair(mover, *other);
}

void Physics::FindTouchedStatics(Collider& mover) {
    Collider::PhysicsState& state = mover.physics_;
    state.touchedStatics.clear();
    state.touchedKnown = true;
    state.touchedRevision = statics_.revision();
    statics_.ForEachAlongZ(
        state.bounds.min.z, state.bounds.max.z, [&](Collider& other, const Bounds& otherBounds) {
            if (otherBounds.Overlaps(state.bounds) && Intersect(state.shape, other.physics_.shape))
                state.touchedStatics.push_back(&other);
        });
}

// The changing colliders are sorted by where they begin along z, so those that can reach the mover
// lie just before the first that begins past it, no further back than the longest of them.
void Physics::SweepDrifting(Collider& mover) {
    const Bounds& bounds = mover.physics_.bounds;
    const auto end =
        std::upper_bound(drifting_.begin(), drifting_.end(), bounds.max.z,
                         [](float z, const Collider* other) { return z < other->physics_.bounds.min.z; });
    const float reach = bounds.min.z - longestDriftingZ_;
    for (auto other = end; other != drifting_.begin();) {
        --other;
        if ((*other)->physics_.bounds.min.z < reach)
            break;
        if ((*other)->physics_.active)
            ConsiderPair(mover, **other);
    }
}

void Physics::ConsiderPair(Collider& mover, Collider& other) {
    if (MayMeet(mover, other) && Intersect(mover.physics_.shape, other.physics_.shape))
        AddPair(mover, other);
}

bool Physics::MayMeet(const Collider& mover, const Collider& other) const {
    const Collider::PhysicsState& first = mover.physics_;
    const Collider::PhysicsState& second = other.physics_;
    return first.body != second.body && first.bounds.Overlaps(second.bounds) && other.isActiveAndEnabled() &&
           layers_.Collide(mover.gameObject().layer(), other.gameObject().layer());
}

void Physics::AddPair(Collider& mover, Collider& other) {
    const Collider::PhysicsState& first = mover.physics_;
    const Collider::PhysicsState& second = other.physics_;
    const bool moverFirst = first.serial < second.serial;
    OverlapPair pair;
    pair.a = moverFirst ? &mover : &other;
    pair.b = moverFirst ? &other : &mover;
    pair.key = std::uint64_t{pair.a->physics_.serial} << 32 | pair.b->physics_.serial;
    pair.kind = mover.isTrigger() || other.isTrigger() ? PairKind::Trigger : PairKind::Contact;
    pair.z = std::max(first.bounds.min.z, second.bounds.min.z);
    pairs_.Add(pair);
}

// Delivery

void Physics::DeliverEvents() {
    // Handlers may destroy, spawn or deactivate anything, but they cannot add events to this list.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const PhysicsEvent& event = events_[i];
        Collider& a = *event.pair.a;
        Collider& b = *event.pair.b;
        // Only a contact needs where and how; the shapes are still those the pass tested.
        const ShapeContact meeting =
            event.kind == PhysicsEventKind::ContactBegin
                ? Intersect(a.physics_.shape, b.physics_.shape).value_or(ShapeContact{})
                : ShapeContact{};
        const Vector3 velocityA = VelocityOf(a.physics_.body);
        const Vector3 velocityB = VelocityOf(b.physics_.body);
        DeliverSide(event.kind, a, b, {b, a, meeting.point, meeting.normal, velocityB - velocityA});
        DeliverSide(event.kind, b, a, {a, b, meeting.point, -meeting.normal, velocityA - velocityB});
    }
    events_.clear();
}

// A side whose collider, or whose partner, was destroyed or deactivated by an earlier handler of the
// same step hears nothing: a handler never meets a collider that is gone.
void Physics::DeliverSide(PhysicsEventKind kind, Collider& self, Collider& other, const Contact& contact) {
    if (!TakesPart(self) || !TakesPart(other))
        return;
    GameObject& own = self.gameObject();
    Notify(own, kind, other, contact);
    // Nor does a body hear of its own parts: two colliders that have just become one body end their
    // pair, which concerns only their own objects.
    Rigidbody* body = self.physics_.body;
    if (body == nullptr || body == other.physics_.body || &body->gameObject() == &own || !body->alive() ||
        !TakesPart(self) || !TakesPart(other))
        return;
    Notify(body->gameObject(), kind, other, contact);
}

void Physics::Notify(GameObject& object, PhysicsEventKind kind, Collider& other, const Contact& contact) {
    // By index: a handler may add components, which are not started and so hear nothing yet.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.started() || !component.isActiveAndEnabled())
            continue;
        switch (kind) {
        case PhysicsEventKind::TriggerEnter:
            component.OnTriggerEnter(other);
            break;
        case PhysicsEventKind::TriggerExit:
            component.OnTriggerExit(other);
            break;
        case PhysicsEventKind::ContactBegin:
            component.OnContactBegin(contact);
            break;
        }
    }
}

} // namespace Engine
