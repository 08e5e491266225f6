#pragma once

// How routines run
// ----------------
// A Routine is a coroutine. Start() hands its frame to the scheduler, which keeps it in a slot
// (slot vector + generation, so handles of ended routines go stale instead of dangling) and runs
// it at once up to its first wait. Each wait stores its kind in the outermost frame of the chain
// (see Routine.h); right after the routine suspends, the scheduler copies the kind and length
// into the slot, stamps it with the clock and files the slot in the queue of that wait:
//   FixedStep list   - resumed by ResumeFixedStep, after each fixed step;
//   FrameEnd list    - resumed by ResumeFrameEnd, in phase 9;
//   scaled heap      - Seconds, a min-heap by (a lower bound of) the scaled deadline;
//   unscaled heap    - RealSeconds, the same in unscaled time;
//   polled list      - Frame, Until, While, Awaitable, checked every frame.
// ResumeFrame (phase 5) serves the polled list and the two heaps, only in a frame later than the
// one the wait began in. A heap is read only down to its first entry not yet due, so routines
// that just sleep cost nothing per frame; a stopped routine leaves a stale heap entry behind,
// skipped when popped and swept once stale entries outnumber live ones.
// A pass first gathers what it may resume by setting bits in a bitmap over the start-order list
// (routines in the order they were started), then walks the set bits: routines resume in start
// order, and routines started or re-suspended during a pass wait for the next one. Until/While
// predicates and IsDone are called at the routine's turn, after the earlier routines ran. Queues,
// bitmap and scratch keep their capacity, so the steady state allocates nothing.
//
// Re-entrancy: routine code may Start, Stop and StopAll freely, its own routine included. A frame
// that is executing is never destroyed: it is marked stopped (IsRunning false, no longer counted),
// runs on to its next wait or its end, and is destroyed then. Destroying a frame destroys the
// nested routines it is waiting on.
//
// An exception escaping a routine (or thrown by its Until/While predicate or IsDone) is logged
// and ends that routine only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TimeState.h"

namespace eng {

/// Runs routines for one engine instance; each routine belongs to an opaque owner (a behaviour).
/// Main thread only. Destroying the scheduler destroys every frame; it must not happen from
/// inside a routine.
class RoutineScheduler {
public:
    /// `clock` is read when a wait begins and when waits are checked; it must outlive the scheduler.
    explicit RoutineScheduler(const TimeState& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine and runs it synchronously up to its first wait. Returns an empty handle
    /// if it was empty, already finished, threw, or was stopped during that first run.
    RoutineHandle Start(const void* owner, Routine routine);
    /// True while the routine lives and has not been asked to stop.
    bool IsRunning(RoutineHandle handle) const;
    /// Ends the routine (now, or at its next wait if it is executing). Stale/empty handles are ignored.
    void Stop(RoutineHandle handle);
    /// Stop() for every routine of `owner`.
    void StopAll(const void* owner);
    /// Stop() for every routine.
    void StopEverything();

    /// Call after each fixed step: resumes FixedStep waits.
    void ResumeFixedStep();
    /// Frame phase 5: resumes Frame, Seconds, RealSeconds, Until, While and Awaitable waits.
    /// Costs O(1) for timed waits that are not due, O(1) each for the polled ones.
    void ResumeFrame();
    /// Frame phase 9: resumes FrameEnd waits.
    void ResumeFrameEnd();

    /// Routines alive and not asked to stop.
    std::size_t Count() const { return m_live; }
    /// Count() restricted to one owner. O(slots).
    std::size_t CountOwnedBy(const void* owner) const;

private:
    enum class Pass : std::uint8_t { FixedStep, Frame, FrameEnd };
    /// Which queue a slot is filed in; None while it runs, is gathered for a pass, or is free.
    enum class Queue : std::uint8_t { None, Polled, Scaled, Unscaled, FrameEnd, FixedStep };
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    struct Slot {
        Routine::Handle frame;              // null while the slot is free
        const void* owner = nullptr;
        std::uint64_t sequence = 0;         // start number: unique, increasing
        std::uint32_t generation = 1;       // never 0, so the empty handle matches nothing
        std::uint32_t nextFree = kNoSlot;
        std::uint32_t queuePos = 0;         // index in its list (not used for the heaps)
        std::uint32_t orderPos = 0;         // index in m_order
        std::uint64_t ticket = 0;           // names its current heap entry; stale entries differ
        detail::WaitKind kind = detail::WaitKind::None;   // the current wait
        Queue queue = Queue::None;
        bool executing = false;             // its code (or its predicate) is on the stack
        bool stopRequested = false;
        float waitLength = 0.f;             // seconds, for Seconds/RealSeconds
        double waitTime = 0;                // clock.time when the current wait began
        double waitUnscaledTime = 0;        // clock.unscaledTime when the current wait began
        int waitFrame = 0;                  // clock.frameCount when the current wait began
    };
    /// A timed wait in a heap; `key` is never later than the moment the wait is really due.
    struct HeapEntry {
        double key;
        std::uint32_t index;
        std::uint64_t ticket;
    };
    struct OrderEntry {
        std::uint32_t index;
        std::uint64_t sequence;
    };

    void RunPass(Pass pass);
    void MarkDue(const Slot& slot);
    void TakeAll(std::vector<std::uint32_t>& list);
    void GatherPolled();
    void GatherTimed(Queue queue);
    void Step(std::uint32_t index);
    bool IsPolledDue(const detail::WaitState& wait) const;
    bool IsTimedDue(const Slot& slot) const;
    void AfterRun(std::uint32_t index);
    void Enqueue(std::uint32_t index);
    void Dequeue(std::uint32_t index);
    void RequestStop(std::uint32_t index);
    void Release(std::uint32_t index);
    std::uint32_t AcquireSlot();
    void CompactOrder();

    std::vector<std::uint32_t>& ListOf(Queue queue);
    std::vector<HeapEntry>& HeapOf(Queue queue) { return queue == Queue::Scaled ? m_scaled : m_unscaled; }
    void HeapPush(Queue queue, std::uint32_t index);
    /// Drops the stale entries of a heap once they outnumber the live ones.
    void SweepHeap(Queue queue);

    const TimeState& m_clock;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_polled;      // Frame, Until, While, Awaitable
    std::vector<std::uint32_t> m_frameEnd;
    std::vector<std::uint32_t> m_fixedStep;
    std::vector<HeapEntry> m_scaled;          // Seconds: min-heap by key
    std::vector<HeapEntry> m_unscaled;        // RealSeconds: min-heap by key
    std::size_t m_staleScaled = 0;            // stale entries in m_scaled
    std::size_t m_staleUnscaled = 0;          // stale entries in m_unscaled
    std::vector<OrderEntry> m_order;          // start order; entries of ended routines until compacted
    std::size_t m_staleOrder = 0;             // such entries in m_order
    std::vector<std::uint64_t> m_dueBits;     // scratch of the running pass: one bit per m_order entry
    std::size_t m_dueLow = 0;                 // range of m_dueBits words that may hold set bits
    std::size_t m_dueHigh = 0;
    std::vector<std::uint32_t> m_held;        // scratch: heap entries popped but not due yet
    std::uint32_t m_freeHead = kNoSlot;
    std::size_t m_live = 0;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_nextTicket = 1;
    bool m_inPass = false;
};

}  // namespace eng
