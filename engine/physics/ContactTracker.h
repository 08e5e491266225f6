#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {

class Behaviour;
class Collider;
class GameObject;
class RigidBody;

/// Turns the collider pairs touching after each step into enter and exit events.
///
/// How this works: the pairs that touched last step are kept sorted by their colliders'
/// creation sequences, each with the serial number it got when it first touched. Each step the
/// touching pairs are gathered (Add), sorted the same way and merged with the kept ones: pairs
/// missing now end (exit), new ones begin (enter, serials given in key order). Exits are sent
/// first, in the order their pairs began, then enters. Every event goes to both sides: the
/// behaviours on the collider's object, then those on its body's object when that is another.
/// A receiver is skipped when its object went inactive or was destroyed, or its own collider
/// stopped being live, earlier in the same dispatch. Nothing iterates a hashed container,
/// and the buffers are reused, so a steady step allocates nothing.
class ContactTracker {
public:
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        RigidBody* bodyA = nullptr;
        RigidBody* bodyB = nullptr;
        bool trigger = false;
        Vector3 point;
        Vector3 velocityA, velocityB;  // as they met, m/s
    };

    ContactTracker();

    /// Starts gathering the touches of a new step.
    void BeginStep() { m_touches.clear(); }
    /// Records that two colliders touch (each pair may be added more than once).
    void Add(const Touch& touch);
    /// Compares with the previous step and queues the enter and exit events.
    void Diff();
    /// Calls the queued events' receivers, then forgets the events.
    void Dispatch();
    /// Forgets every pair of `collider` without any event.
    void Drop(const Collider& collider);
    std::size_t PairCount() const { return m_pairs.size(); }

private:
    enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Pair {
        std::uint64_t keyA, keyB;  // creation sequences, keyA < keyB
        std::uint64_t serial;      // when it began
        Collider* a;
        Collider* b;
        bool trigger;
        Vector3 point;
    };
    struct Event {
        Kind kind;
        std::uint64_t serial;
        Ref<Collider> a, b;
        Ref<RigidBody> bodyA, bodyB;
        Vector3 point;
        Vector3 velocityA, velocityB;
    };

    void QueueEnter(const Touch& touch, std::uint64_t serial);
    void QueueExit(const Pair& pair);
    void Deliver(const Event& event, bool sideA);
    void CollectReceivers(const GameObject& object);

    std::vector<Touch> m_touches;
    std::vector<Pair> m_pairs;      // sorted by (keyA, keyB)
    std::vector<Pair> m_nextPairs;  // merge target, swapped with m_pairs
    std::vector<Event> m_events;
    std::vector<Event> m_enters;
    std::vector<Behaviour*> m_found;
    std::vector<Ref<Behaviour>> m_receivers;
    std::uint64_t m_nextSerial = 1;
};

}  // namespace eng
