/*
 * Runs tweens in a pool of reused slots. The creating methods take a slot through Make and fill in
 * its start and goal; Advance then walks the pool and hands each running slot to Step, which
 * either applies a blended value or passes the slot to Complete. Whichever way a tween ends, it
 * goes through Release. User callbacks may re-enter the system at nearly any point, so m_busy
 * counts the nesting, Release parks slots while it is above zero, and Alive is asked again after a
 * callback before the slot is used further.
 */
#include "packages/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace pkg {

namespace {

// Live systems by serial, so a handle outliving its world resolves to nothing. Main thread only.
std::vector<TweenSystem*>& LiveSystems() {
    static std::vector<TweenSystem*> systems;
    return systems;
}
// Starts at 1 because 0 is the system serial of a default-constructed handle, which FromSerial
// turns away.
std::uint32_t g_nextSerial = 1;

eng::Vector3 ToVector(const TweenChannels& c) { return {c.v[0], c.v[1], c.v[2]}; }
eng::Quaternion ToQuaternion(const TweenChannels& c) { return {c.v[0], c.v[1], c.v[2], c.v[3]}; }
TweenChannels FromQuaternion(eng::Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }

}  // namespace

TweenSystem::TweenSystem(std::size_t capacity) : m_serial(g_nextSerial++) {
    LiveSystems().push_back(this);
    AddSlots(std::max<std::size_t>(capacity, 1));
}

TweenSystem::~TweenSystem() {
    // Leaves the list before the members are destroyed, so a handle used by a captured object's
    // destructor while m_slots goes down no longer finds this system.
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenSystem* TweenSystem::FromSerial(std::uint32_t serial) {
    if (serial == 0) return nullptr;
    for (TweenSystem* s : LiveSystems())
        if (s->m_serial == serial) return s;
    return nullptr;
}

// Compares slot and generation only, not the handle's system serial, so the handle must belong to
// this system.
TweenSystem::Slot* TweenSystem::Resolve(const Tween& handle) {
    if (handle.m_slot >= m_slots.size()) return nullptr;
    Slot& slot = m_slots[handle.m_slot];
    return slot.running && slot.generation == handle.m_generation ? &slot : nullptr;
}

void TweenSystem::AddSlots(std::size_t count) {
    const std::size_t first = m_slots.size();
    for (std::size_t i = 0; i < count; ++i) m_slots.emplace_back();
    // An index sits in at most one of the two lists, so with this room Release and EndBusy push
    // without allocating.
    m_free.reserve(m_slots.size());
    m_pendingFree.reserve(m_slots.size());
    // Lowest index on top, so a fresh pool hands out slots in order.
    for (std::size_t i = m_slots.size(); i-- > first;) m_free.push_back(static_cast<std::uint32_t>(i));
}

void TweenSystem::AfterUpdate(eng::World& world) {
    Advance(world.Clock().deltaTime, world.Clock().unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
    // Pass 0 is skipped on wrap-around because a bornInPass of 0 marks a tween made outside
    // Advance.
    if (++m_pass == 0) m_pass = 1;
    const bool outer = !m_advancing;
    m_advancing = true;
    ++m_busy;
    // Slots added by callbacks during the loop lie past this count; new tweens placed in lower
    // free slots are held back by the bornInPass test.
    const std::size_t count = m_slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& slot = m_slots[i];
        if (!slot.running || slot.bornInPass == m_pass) continue;
        Step(static_cast<std::uint32_t>(i), slot.unscaled ? unscaledDelta : scaledDelta);
    }
    if (outer) m_advancing = false;
    EndBusy();
}

void TweenSystem::Step(std::uint32_t index, float delta) {
    Slot& slot = m_slots[index];
    if (TargetGone(slot)) {
        Release(index);
        return;
    }
    // A zero duration would be divided by below and in Progress. Such a tween completes here
    // whatever its cycle count, even -1.
    if (slot.duration <= 0.f) {
        Complete(index);
        return;
    }
    // A negative delta counts as 0, so time never runs back.
    slot.cycleTime += std::max(0.f, delta);
    if (slot.cycleTime >= slot.duration) {
        // One long delta can cross several cycles: with duration 0.5 and cycleTime 1.25, whole is
        // 2 and 0.25 remains. Starting from cycle 0, a tween of 2 cycles completes and one of 3
        // goes on in cycle 2.
        const float whole = std::floor(slot.cycleTime / slot.duration);
        slot.cycleTime -= whole * slot.duration;
        // Rounding can leave the remainder just outside the cycle. The negated test catches NaN as
        // well.
        if (!(slot.cycleTime >= 0.f && slot.cycleTime < slot.duration)) slot.cycleTime = 0.f;
        // Summed as a double and compared with cycles before the cast, so a huge jump completes
        // the tween instead of overflowing the int.
        const double reached = static_cast<double>(slot.cycle) + whole;
        if (slot.cycles >= 0) {
            if (reached >= slot.cycles) {
                Complete(index);
                return;
            }
            slot.cycle = static_cast<int>(reached);
        } else {
            // Only odd or even matters to PingPong, so the counter stays at 0 or 1 however long
            // the tween runs.
            slot.cycle = static_cast<int>(std::fmod(reached, 2.0));
        }
    }
    // Taken before Apply, whose callback may cancel this tween; onStep is then skipped.
    const std::uint32_t generation = slot.generation;
    Apply(slot, Progress(slot));
    if (Alive(index, generation) && slot.onStep) slot.onStep();
}

void TweenSystem::Complete(std::uint32_t index) {
    Slot& slot = m_slots[index];
    const std::uint32_t generation = slot.generation;
    // Raised here too, so Release below parks the slot however Complete was reached. Otherwise it
    // would clear onDone before the call.
    ++m_busy;
    if (TargetGone(slot)) {
        Release(index);
    } else {
        Apply(slot, FinalProgress(slot));
        if (Alive(index, generation) && slot.onStep) slot.onStep();
        if (Alive(index, generation)) {
            // Freed first, so the completion sees a finished tween; the slot's callbacks are
            // only cleared once the outermost step is over.
            Release(index);
            if (slot.onDone) slot.onDone();
        }
    }
    EndBusy();
}

// Needs a duration above 0. Backward cycles mirror the time before easing, so they retrace the
// same curve: t = 0.25 is evaluated at 0.75.
float TweenSystem::Progress(const Slot& slot) const {
    const float t = slot.cycleTime / slot.duration;
    const bool backwards = slot.loopMode == LoopMode::PingPong && (slot.cycle & 1) != 0;
    return EvaluateEase(slot.ease, backwards ? 1.f - t : t);
}

// With PingPong, 2 cycles end on cycle 1, which is odd, giving 0 (the start value); 3 cycles end
// on cycle 2, giving 1. An endless tween ends at the end of its current cycle.
float TweenSystem::FinalProgress(const Slot& slot) const {
    const int last = slot.cycles >= 0 ? slot.cycles - 1 : slot.cycle;
    return slot.loopMode == LoopMode::PingPong && (last & 1) != 0 ? 0.f : 1.f;
}

void TweenSystem::Apply(Slot& slot, float p) {
    if (TargetGone(slot)) return;
    // p is not clamped: from 10 to 20, a p of 1.1 gives 21. Channels from n on stay 0.
    auto blend = [&](int n) {
        TweenChannels c;
        for (int i = 0; i < n; ++i) c.v[i] = slot.from.v[i] + (slot.to.v[i] - slot.from.v[i]) * p;
        return c;
    };
    auto rotation = [&] {
        return slot.eulerPath ? eng::Quaternion::Euler(ToVector(blend(3)))
                              : eng::Quaternion::SlerpUnclamped(ToQuaternion(slot.from), ToQuaternion(slot.to), p);
    };
    // The casts hold because the three transform kinds are made only by Move and MakeRotation,
    // which take a Transform.
    switch (slot.kind) {
        case Kind::Position:
            static_cast<eng::Transform*>(slot.target.Get())->SetPosition(ToVector(blend(3)));
            break;
        case Kind::Rotation:
            static_cast<eng::Transform*>(slot.target.Get())->SetRotation(rotation());
            break;
        case Kind::LocalRotation:
            static_cast<eng::Transform*>(slot.target.Get())->SetLocalRotation(rotation());
            break;
        case Kind::Value:
            if (slot.apply) slot.apply(blend(slot.count));
            break;
    }
}

// hasTarget tells a tween that lost its target from one that never had any, which keeps running.
bool TweenSystem::TargetGone(const Slot& slot) const { return slot.hasTarget && !slot.target; }

bool TweenSystem::Alive(std::uint32_t index, std::uint32_t generation) const {
    const Slot& slot = m_slots[index];
    return slot.running && slot.generation == generation;
}

// A second call on the same slot does nothing. The generation skips 0, the value in a default
// handle. While m_busy is above 0 the callbacks stay in place, since one of them may be executing
// right now.
void TweenSystem::Release(std::uint32_t index) {
    Slot& slot = m_slots[index];
    if (!slot.running) return;
    slot.running = false;
    if (++slot.generation == 0) slot.generation = 1;
    --m_running;
    if (m_busy > 0) {
        m_pendingFree.push_back(index);
    } else {
        Clear(slot);
        m_free.push_back(index);
    }
}

// Drops only what holds outside objects; Make resets the plain fields.
void TweenSystem::Clear(Slot& slot) {
    slot.apply = nullptr;
    slot.onStep = nullptr;
    slot.onDone = nullptr;
    slot.target.Reset();
    slot.owner.Reset();
}

void TweenSystem::EndBusy() {
    if (--m_busy > 0) return;
    // Clearing runs captured destructors, which may cancel other tweens: take the list first.
    while (!m_pendingFree.empty()) {
        // m_busy is 0 here, so a tween cancelled by a captured destructor is recycled at once by
        // Release. The index joins m_free only after Clear, so no new tween can land in a slot
        // still being cleared.
        const std::uint32_t index = m_pendingFree.back();
        m_pendingFree.pop_back();
        Clear(m_slots[index]);
        m_free.push_back(index);
    }
}

// ---- creation ------------------------------------------------------------------------------

Tween TweenSystem::Make(Kind kind, eng::Object* target, float duration) {
    // Doubles the pool, adding at least 8 slots: 64 become 128.
    if (m_free.empty()) AddSlots(std::max<std::size_t>(8, m_slots.size()));
    const std::uint32_t index = m_free.back();
    m_free.pop_back();
    Slot& slot = m_slots[index];
    // Carried across the reset so that handles to the slot's earlier tweens stay dead.
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation;
    slot.running = true;
    slot.kind = kind;
    // Negative, infinite and NaN durations become 0, which ends the tween on its first step.
    slot.duration = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
    slot.hasTarget = target != nullptr;
    slot.target = target;
    if (auto* component = dynamic_cast<eng::Component*>(target)) slot.owner = &component->GetGameObject();
    slot.bornInPass = m_advancing ? m_pass : 0;
    ++m_running;
    return Tween(m_serial, index, generation);
}

Tween TweenSystem::Move(eng::Transform& target, eng::Vector3 to, float duration) {
    const Tween handle = Make(Kind::Position, &target, duration);
    Slot& slot = m_slots[handle.m_slot];
    slot.from = TweenValueTraits<eng::Vector3>::Pack(target.GetPosition());
    slot.to = TweenValueTraits<eng::Vector3>::Pack(to);
    return handle;
}

Tween TweenSystem::MakeRotation(Kind kind, eng::Transform& target, eng::Quaternion goal, eng::Vector3 goalEuler,
                                float duration, RotateMode mode) {
    const Tween handle = Make(kind, &target, duration);
    Slot& slot = m_slots[handle.m_slot];
    const bool local = kind == Kind::LocalRotation;
    // Decides what from and to hold: three angles, or the four parts of a quaternion. Apply reads
    // them by the same flag, and the goal of the other form is ignored.
    slot.eulerPath = mode == RotateMode::Euler;
    if (slot.eulerPath) {
        slot.from = TweenValueTraits<eng::Vector3>::Pack(local ? target.GetLocalEulerAngles() : target.GetEulerAngles());
        slot.to = TweenValueTraits<eng::Vector3>::Pack(goalEuler);
    } else {
        slot.from = FromQuaternion(local ? target.GetLocalRotation() : target.GetRotation());
        slot.to = FromQuaternion(goal);
    }
    return handle;
}

Tween TweenSystem::Rotate(eng::Transform& target, eng::Vector3 worldEuler, float duration, RotateMode mode) {
    return MakeRotation(Kind::Rotation, target, eng::Quaternion::Euler(worldEuler), worldEuler, duration, mode);
}

Tween TweenSystem::LocalRotate(eng::Transform& target, eng::Vector3 localEuler, float duration, RotateMode mode) {
    return MakeRotation(Kind::LocalRotation, target, eng::Quaternion::Euler(localEuler), localEuler, duration, mode);
}

Tween TweenSystem::LookAt(eng::Transform& target, eng::Vector3 worldPoint, float duration) {
    // The limit below is on the squared length, so points within about 1e-6 units count as the
    // target's own position.
    const eng::Vector3 direction = worldPoint - target.GetPosition();
    // Looking at its own position keeps the current rotation.
    const eng::Quaternion goal = direction.SqrMagnitude() > 1e-12f ? eng::Quaternion::LookRotation(direction)
                                                                   : target.GetRotation();
    return MakeRotation(Kind::Rotation, target, goal, {}, duration, RotateMode::Shortest);
}

Tween TweenSystem::Value(TweenChannels from, TweenChannels to, int count,
                         std::function<void(const TweenChannels&)> apply, float duration, eng::Object* target) {
    const Tween handle = Make(Kind::Value, target, duration);
    Slot& slot = m_slots[handle.m_slot];
    slot.from = from;
    slot.to = to;
    // Keeps blend inside the four channels.
    slot.count = std::clamp(count, 0, 4);
    slot.apply = std::move(apply);
    return handle;
}

void TweenSystem::CancelAll(const eng::Object* target) {
    if (!target) return;
    // The size is read anew each round, since Release may run captured destructors that add slots.
    // No completion runs for the tweens ended here.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        if (!slot.running) continue;
        if (slot.target.Get() == target || slot.owner.Get() == target) Release(static_cast<std::uint32_t>(i));
    }
}

}  // namespace pkg
