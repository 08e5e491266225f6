#pragma once

// How scheduled calls work
// ------------------------
// Pending calls live in a slot pool (free list, so slots and their string/function storage are
// reused); a min-heap of (due time, scheduling number, slot) orders them. Fire() pops the heap
// while its top is due: a call added or already fired during this Fire is set aside and pushed
// back at the end; any other call has its function moved out (so the call may cancel itself) and
// runs; a repeating call is pushed again first, due at its old due time + interval. Hence a
// repeating call fires at most once per Fire and catches up over later frames after a long frame,
// and a Fire with nothing due costs one comparison. Cancelling, scheduling and querying are all
// allowed from inside a call; calls scheduled during Fire wait for the next Fire. Cancel and
// IsScheduled scan the pool. Once the pool and heap have grown, firing repeating calls allocates
// nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TimeState.h"

namespace eng {

/// Delayed and repeating calls per owner (a behaviour), in scaled time (TimeState::time), so they
/// stop with time scale 0. Main thread only. Not stopped by deactivation; the owner cancels on destroy.
class CallScheduler {
public:
    /// `clock` must outlive the scheduler.
    explicit CallScheduler(const TimeState& clock);

    /// Calls `fn` once, in the first Fire at least `delay` seconds (scaled; negative or NaN = 0)
    /// from now. The same (owner, tag) may be scheduled several times.
    void Schedule(const void* owner, std::string tag, std::function<void()> fn, float delay);
    /// Calls `fn` after `delay`, then every `interval` seconds (scaled) measured from the previous
    /// due time. An `interval` that is not > 0 makes it a one-shot call (and logs a warning).
    void ScheduleRepeating(const void* owner, std::string tag, std::function<void()> fn, float delay, float interval);

    /// Removes every pending call of `owner`, including a repeating call that is running now.
    void Cancel(const void* owner);
    /// Same as Cancel(owner); the name the object teardown uses.
    void CancelAll(const void* owner) { Cancel(owner); }
    /// Removes the pending calls of `owner` with this tag.
    void Cancel(const void* owner, std::string_view tag);
    /// True if `owner` has a pending call with this tag (a repeating call stays pending while it runs).
    bool IsScheduled(const void* owner, std::string_view tag) const;
    /// True if `owner` has any pending call.
    bool IsScheduled(const void* owner) const;

    /// Frame phase 5: runs every call due by clock.time, in due-time order (ties: the order the
    /// calls were first scheduled; a repeat keeps its place). An exception escaping a call is logged; the call stays scheduled if repeating.
    void Fire();
    /// Pending calls.
    std::size_t Count() const { return m_count; }

private:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    struct Call {
        const void* owner = nullptr;
        std::string tag;
        std::function<void()> fn;
        double due = 0;                // clock.time it comes due
        float interval = 0.f;          // > 0 for repeating calls, else 0
        std::uint64_t sequence = 0;    // scheduling order, kept by repeats; 0 while the slot is free
        std::uint64_t firePass = 0;    // Fire pass it was added or last fired in
        std::uint32_t nextFree = kNoSlot;
    };
    struct HeapEntry {
        double due;
        std::uint64_t sequence;        // tells a reused slot apart
        std::uint32_t index;
    };

    void Add(const void* owner, std::string tag, std::function<void()> fn, float delay, float interval);
    void Push(std::uint32_t index);
    void Free(std::uint32_t index);
    /// Removes the heap entries of freed slots after a Cancel.
    void DropFreed();
    bool Pending(const HeapEntry& entry) const;

    const TimeState& m_clock;
    std::vector<Call> m_calls;         // pool, indexed by slot
    std::vector<HeapEntry> m_heap;     // min-heap by (due, sequence) of the pending calls
    std::vector<HeapEntry> m_deferred; // scratch of Fire: due but added or fired during it
    std::uint32_t m_freeHead = kNoSlot;
    std::size_t m_count = 0;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_firePass = 0;      // number of the current (or last) Fire
    bool m_firing = false;
};

}  // namespace eng
