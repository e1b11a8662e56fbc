// Physics: the engine system that moves bodies and reports what their colliders meet, once per
// physics step. Colliders and bodies register themselves when they are created and leave when they
// are destroyed; a collider on an inactive object, or a disabled one, takes no part and leaves its
// pairs without an exit event.
//
// Each step: dynamic bodies are integrated (gravity, forces, velocity, then the ground plane) and
// kinematic ones measured where their transform now is; then every collider that moves with a body
// is swept along z against the others, against the colliders without a body that are changing and
// against the static set (colliders without a body, sorted once); the events found are buffered and
// delivered after the pass, in order along z, to the components of each collider's object and of
// its body's object. Two colliders without a body never meet. There is no response between solid
// colliders beyond the ground: contacts are events.
//
// Nothing is polled: a collider's transform tells it when its world pose changes, and only changed
// shapes are computed again. A collider without a body that moves (by code or tweens) leaves the
// static set for the changing ones, kept sorted along z like the moving ones, and settles back once
// it has kept still; while only its scale changes and no mover's box can reach it, it is swept with
// bounds that enclose its shape rather than the shape itself, which is made once a mover may reach
// it. A moving collider whose shape has not changed since the last step rests: it
// keeps the static colliders its shape meets instead of searching the static set again, until that
// set changes. So a step costs what moves, not what the level holds.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/StaticColliderSet.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Runtime;

class Physics : public EngineSystem {
public:
    // Adds the service to `runtime` once and returns it. Install it before colliders and bodies are
    // created: those made while no physics service exists never take part.
    static Physics& Install(Runtime& runtime);
    // The installed service; asserts that there is one.
    static Physics& Of(Runtime& runtime);

    Physics();

    // Takes the settings whole; when they are invalid, returns why and changes nothing. Safe to call
    // from event handlers: it takes effect from the next step.
    std::optional<std::string> Configure(const PhysicsSettings& settings);
    const PhysicsSettings& settings() const { return settings_; }
    // Symmetric; layers 0..31. Safe to call from event handlers: it takes effect from the next step.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const { return layers_.Collide(layerA, layerB); }
    // Registered colliders, active or not.
    std::size_t colliderCount() const { return movers_.size() + drifting_.size() + statics_.size(); }

    void PhysicsStep(float stepSeconds) override;

private:
    friend class Collider;
    friend class Rigidbody;

    // A collider without a body that moved is swept like a moving one until it has kept still this
    // many steps, then it rejoins the sorted static set.
    static constexpr int StepsToSettle = 50;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // From the collider's transform or its own dimensions: noted now, acted on in the next step.
    void NoticeMoved(Collider& collider);
    void NoticeReparented(Collider& collider);
    void NoticeReshaped(Collider& collider);
    void Queue(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // For a body freed without hooks: its colliders are being freed with it, so they are not looked
    // up again, only let go of.
    void Forget(Rigidbody& body);
    // Fills toReattach_ with the colliders that move with `body`.
    void CollectCollidersOf(const Rigidbody& body);

    void Place(Collider& collider, const Rigidbody* leaving);
    void PlaceMoving(Collider& collider, Rigidbody& body);
    void PlaceDrifting(Collider& collider);
    void Unplace(Collider& collider);
    void Reattach(Collider& collider, const Rigidbody* leaving);
    void ReattachBelow(GameObject& object);
    static Rigidbody* NearestBody(const Collider& collider, const Rigidbody* leaving);

    // Statics that moved start changing; re-parented colliders find their body again.
    void TakeNotices();
    void IntegrateBodies(float stepSeconds);
    void RefreshMovers();
    void RestBodiesOnGround();
    void RefreshDrifting();
    // The active movers' boxes of this step, sorted along z, for the changing colliders to look up.
    void GatherMoverBounds();
    bool AnyMoverReaches(const Bounds& bounds) const;
    // Whether the collider keeps its stale shape this step, out of every mover's reach; otherwise its
    // shape is made anew.
    bool RefreshDriftingShape(Collider& collider);
    // What RefreshDriftingShape would find for a parked collider, without the rest of a drifting
    // collider's step: true while it would keep its stale shape again.
    bool StaysParked(const Collider& collider) const;
    // Parked colliders that may come within a mover's reach, or must have their shape made, return
    // to drifting_ in time for this step's refresh.
    void RefreshParked();
    void Park(std::size_t driftingIndex);
    template <typename T, typename BeginZ>
    static void SortAlongZ(std::vector<T>& items, BeginZ beginZ);
    static void SortAlongZ(std::vector<Collider*>& colliders);
    void FindPairs();
    void SweepStatics(Collider& mover);
    // A resting mover's meetings with the static set, found once and then kept while both stay.
    void ConsiderTouchedStatics(Collider& mover);
    void FindTouchedStatics(Collider& mover);
    void SweepDrifting(Collider& mover);
    void ConsiderPair(Collider& mover, Collider& other);
    // Everything ConsiderPair asks but whether the shapes meet.
    bool MayMeet(const Collider& mover, const Collider& other) const;
    void AddPair(Collider& mover, Collider& other);
    void DeliverEvents();
    void DeliverSide(PhysicsEventKind kind, Collider& self, Collider& other, const Contact& contact);
    static void Notify(GameObject& object, PhysicsEventKind kind, Collider& other, const Contact& contact);

    PhysicsSettings settings_;
    LayerCollisionMatrix layers_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> movers_;
    // Sorted along z by their bounds before each sweep, like movers_.
    std::vector<Collider*> drifting_;
    // Changing colliders that no mover could reach in the step they were parked, nor in any step
    // since: they lie out of the sweep, which could find nothing for them.
    std::vector<Collider*> parked_;
    // The longest of drifting_ along z, which bounds how far back a search of them must look.
    float longestDriftingZ_ = 0.0f;
    std::vector<Bounds> moverBounds_;
    float longestMoverZ_ = 0.0f;
    // Where the last of the movers' boxes ends along z.
    float moversEndZ_ = 0.0f;
    StaticColliderSet statics_;
    PairTracker pairs_;
    std::vector<PhysicsEvent> events_;
    std::vector<Collider*> toReattach_;
    std::vector<Collider*> noticed_;
    std::vector<Collider*> taking_;
    std::uint32_t nextSerial_ = 0;
};

} // namespace Engine
