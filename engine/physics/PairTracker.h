// The collider pairs that overlapped in the last step, and the events that follow from comparing
// them with this step's: a pair that appears begins (trigger enter or contact begin), a trigger pair
// that disappears while both sides still take part exits, and one that disappears because a side was
// deactivated, disabled or destroyed is dropped without a word.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

enum class PairKind : std::uint8_t { Trigger, Contact };

struct OverlapPair {
    // The side registered first is `a`, so that a pair always reads the same way.
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t key = 0;
    PairKind kind = PairKind::Trigger;
    // Where along z their overlap begins: events are delivered in this order.
    float z = 0.0f;
};

enum class PhysicsEventKind : std::uint8_t { TriggerEnter, TriggerExit, ContactBegin };

struct PhysicsEvent {
    PhysicsEventKind kind;
    OverlapPair pair;
};

class PairTracker {
public:
    // Room for the pairs of a busy step from the start: a list that grew in the middle of a level
    // would allocate in whichever frame first met that many overlaps.
    static constexpr std::size_t ReservedPairs = 256;
    PairTracker();

    // A pair found overlapping in this step; each pair at most once.
    void Add(const OverlapPair& pair) { current_.push_back(pair); }
    // Appends this step's events to `events`, sorted along z, and keeps this step's pairs for the next.
    void Finish(std::vector<PhysicsEvent>& events);
    // Drops every pair with `collider`, without an event.
    void Forget(const Collider& collider);

private:
    static bool Before(const OverlapPair& a, const OverlapPair& b);
    static bool TakesPart(const Collider& collider);
    static void Begin(const OverlapPair& pair, std::vector<PhysicsEvent>& events);
    static void End(const OverlapPair& pair, std::vector<PhysicsEvent>& events);

    std::vector<OverlapPair> previous_;
    std::vector<OverlapPair> current_;
};

} // namespace Engine
