/*
 * Turns each step's touches into queued callbacks. Touches come in through Add between BeginStep
 * and Diff; Diff walks them against m_pairs, the sorted record of the step before, and fills
 * m_events, which Dispatch delivers and empties. Diff clears m_events first, so events must be
 * dispatched before the next Diff or they are lost. Pairs hold raw collider pointers while events
 * hold handles: a collider has to go through Drop before it dies, whereas callbacks may destroy
 * objects in mid-dispatch.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace eng {

namespace {

bool KeyLess(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

std::uint64_t KeyOf(const Collider* c) { return c->CreationSequence(); }

/// Inactive, or it or an ancestor is waiting to be destroyed.
bool Dying(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return true;
    for (const GameObject* go = &object; go; go = go->GetParentObject())
        if (go->IsDestroyRequested()) return true;
    return false;
}

bool SideLive(const Collider& c) { return c.IsLive() && !c.IsDestroyRequested() && !Dying(c.GetGameObject()); }

}  // namespace

ContactTracker::ContactTracker() {
    m_touches.reserve(256);
    m_pairs.reserve(256);
    m_nextPairs.reserve(256);
    m_events.reserve(64);
    m_enters.reserve(64);
    m_found.reserve(16);
    m_receivers.reserve(16);
}

void ContactTracker::Add(const Touch& touch) {
    Touch t = touch;
    // A fixed order within the pair gives (a, b) and (b, a) the same key. Bodies and velocities
    // are swapped along with the colliders, since Deliver picks them by side.
    if (KeyOf(t.b) < KeyOf(t.a)) {
        std::swap(t.a, t.b);
        std::swap(t.bodyA, t.bodyB);
        std::swap(t.velocityA, t.velocityB);
    }
    m_touches.push_back(t);
}

void ContactTracker::Diff() {
    std::sort(m_touches.begin(), m_touches.end(), [](const Touch& x, const Touch& y) {
        return KeyLess(KeyOf(x.a), KeyOf(x.b), KeyOf(y.a), KeyOf(y.b));
    });
    m_nextPairs.clear();
    m_events.clear();
    m_enters.clear();
    std::size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < m_touches.size()) {
        // Runs before the comparison with m_pairs because i has already moved past this pair; a
        // duplicate that got through would be queued as a second enter.
        if (j < m_touches.size() && j > 0 && m_touches[j].a == m_touches[j - 1].a && m_touches[j].b == m_touches[j - 1].b) {
            ++j;  // the same pair seen through another contact
            continue;
        }
        // With kept pairs (1, 2), (1, 5) and touches (1, 2), (3, 4), the first pair is carried
        // over, (1, 5) sorts before (3, 4) and so has ended, and (3, 4) is new. Once the touches
        // run out, the remaining pairs end here.
        if (j == m_touches.size() ||
            (i < m_pairs.size() && KeyLess(m_pairs[i].keyA, m_pairs[i].keyB, KeyOf(m_touches[j].a), KeyOf(m_touches[j].b)))) {
            QueueExit(m_pairs[i++]);
            continue;
        }
        const Touch& t = m_touches[j];
        if (i < m_pairs.size() && m_pairs[i].keyA == KeyOf(t.a) && m_pairs[i].keyB == KeyOf(t.b)) {
            Pair kept = m_pairs[i++];
            ++j;
            if (kept.trigger == t.trigger) {
                // Only the contact point is refreshed; the serial stays, so the pair keeps its
                // place among later exits.
                kept.point = t.point;
                m_nextPairs.push_back(kept);
                continue;
            }
            QueueExit(kept);  // the kind changed under it: end the old contact, begin the new one
        } else {
            ++j;
        }
        const std::uint64_t serial = m_nextSerial++;
        m_nextPairs.push_back(Pair{KeyOf(t.a), KeyOf(t.b), serial, t.a, t.b, t.trigger, t.point});
        QueueEnter(t, serial);
    }
    m_pairs.swap(m_nextPairs);
    // The buffers take turns: one that grew makes its twin grow with it now, or the twin would
    // grow at the next peak that falls on its turn, however long after.
    if (m_nextPairs.capacity() < m_pairs.capacity()) m_nextPairs.reserve(m_pairs.capacity());
    // The merge found the exits in key order, so they are put in the order their pairs began. The
    // enters need no sort: their serials were handed out in the order they were queued.
    std::sort(m_events.begin(), m_events.end(), [](const Event& x, const Event& y) { return x.serial < y.serial; });
    for (Event& e : m_enters) m_events.push_back(std::move(e));
    m_enters.clear();
}

void ContactTracker::QueueEnter(const Touch& t, std::uint64_t serial) {
    m_enters.push_back(Event{t.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, serial, Ref<Collider>(t.a),
                             Ref<Collider>(t.b), Ref<RigidBody>(t.bodyA), Ref<RigidBody>(t.bodyB), t.point,
                             t.velocityA, t.velocityB});
}

void ContactTracker::QueueExit(const Pair& p) {
    RigidBody* bodyA = p.a->AttachedRigidBody();
    RigidBody* bodyB = p.b->AttachedRigidBody();
    m_events.push_back(Event{p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.serial, Ref<Collider>(p.a),
                             Ref<Collider>(p.b), Ref<RigidBody>(bodyA), Ref<RigidBody>(bodyB), p.point,
                             bodyA ? bodyA->GetVelocity() : Vector3{}, bodyB ? bodyB->GetVelocity() : Vector3{}});
}

void ContactTracker::Drop(const Collider& collider) {
    const std::uint64_t key = KeyOf(&collider);
    std::erase_if(m_pairs, [key](const Pair& p) { return p.keyA == key || p.keyB == key; });
}

void ContactTracker::Dispatch() {
    // Callbacks cannot step physics, so the list is stable; they may only drop pairs.
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        Deliver(m_events[i], true);
        Deliver(m_events[i], false);
    }
    m_events.clear();
}

void ContactTracker::CollectReceivers(const GameObject& object) {
    m_found.clear();
    object.GetComponents<Behaviour>(m_found);
    for (Behaviour* b : m_found) m_receivers.emplace_back(b);
}

void ContactTracker::Deliver(const Event& e, bool sideA) {
    Collider* self = (sideA ? e.a : e.b).Get();
    Collider* other = (sideA ? e.b : e.a).Get();
    // Only the receiving side has to be live. The other merely has to exist, so an exit can still
    // name a collider that has stopped being live.
    if (!self || !other || !SideLive(*self)) return;
    RigidBody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
    RigidBody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();

    m_receivers.clear();
    CollectReceivers(self->GetGameObject());
    // When the body sits on the collider's own object, its behaviours are already in the list and
    // would be called twice.
    if (selfBody && &selfBody->GetGameObject() != &self->GetGameObject()) CollectReceivers(selfBody->GetGameObject());

    Collision collision;
    collision.collider = other;
    collision.body = otherBody;
    collision.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    collision.point = e.point;
    // Receivers are held by handle: a callback may end any of them, or this side.
    for (std::size_t i = 0; i < m_receivers.size(); ++i) {
        Behaviour* receiver = m_receivers[i].Get();
        if (!receiver || receiver->IsDestroyRequested() || Dying(receiver->GetGameObject())) continue;
        // Looked up again for each receiver, since the previous callback may have destroyed either
        // collider. A side that is gone ends the loop, while a lost receiver only skips itself.
        self = (sideA ? e.a : e.b).Get();
        other = (sideA ? e.b : e.a).Get();
        if (!self || !other || !SideLive(*self)) return;
        collision.collider = other;
        collision.body = (sideA ? e.bodyB : e.bodyA).Get();
        switch (e.kind) {
            case Kind::TriggerEnter: receiver->OnTriggerEnter(*other); break;
            case Kind::TriggerExit: receiver->OnTriggerExit(*other); break;
            case Kind::CollisionEnter: receiver->OnCollisionEnter(collision); break;
            case Kind::CollisionExit: receiver->OnCollisionExit(collision); break;
        }
    }
}

}  // namespace eng
