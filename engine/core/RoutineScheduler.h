#pragma once

// How routines run
// ----------------
// A Routine is a coroutine. Start() hands its frame to the scheduler, which keeps it in a slot
// (slot vector + generation, so handles of ended routines go stale instead of dangling) and runs
// it at once up to its first wait. Each wait stores its kind in the outermost frame of the chain
// (see Routine.h); right after the routine suspends, the scheduler stamps the slot with the clock
// and the number of the current pass. The engine loop then calls the three passes:
//   ResumeFixedStep after each fixed step  - FixedStep waits;
//   ResumeFrame in phase 5                 - Frame, Seconds, RealSeconds, Until, While, Awaitable,
//                                            only in a frame later than the one the wait began in;
//   ResumeFrameEnd in phase 9              - FrameEnd waits.
// A pass resumes only waits stamped before the pass began, so routines started or re-suspended
// during a pass wait for the next one. Passes visit routines in start order, by index over the
// count captured at the pass start, so the steady state allocates nothing.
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
    void ResumeFrame();
    /// Frame phase 9: resumes FrameEnd waits.
    void ResumeFrameEnd();

    /// Routines alive and not asked to stop.
    std::size_t Count() const { return m_live; }
    /// Count() restricted to one owner. O(slots).
    std::size_t CountOwnedBy(const void* owner) const;

private:
    enum class Pass : std::uint8_t { FixedStep, Frame, FrameEnd };
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    struct Slot {
        Routine::Handle frame;              // null while the slot is free
        const void* owner = nullptr;
        std::uint32_t generation = 1;       // never 0, so the empty handle matches nothing
        std::uint32_t nextFree = kNoSlot;
        float waitTime = 0.f;               // clock.time when the current wait began
        float waitUnscaledTime = 0.f;       // clock.unscaledTime when the current wait began
        int waitFrame = 0;                  // clock.frameCount when the current wait began
        std::uint64_t waitPass = 0;         // pass counter when the current wait began
        bool executing = false;             // its code (or its predicate) is on the stack
        bool stopRequested = false;
    };
    struct OrderEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    void RunPass(Pass pass);
    void Step(std::uint32_t index, Pass pass);
    bool IsDue(const Slot& slot, const detail::WaitState& wait) const;
    void AfterRun(std::uint32_t index);
    void RequestStop(std::uint32_t index);
    void Release(std::uint32_t index);
    std::uint32_t AcquireSlot();
    void CompactOrder();

    const TimeState& m_clock;
    std::vector<Slot> m_slots;
    std::vector<OrderEntry> m_order;        // start order; may hold stale entries until compacted
    std::uint32_t m_freeHead = kNoSlot;
    std::size_t m_live = 0;
    std::uint64_t m_pass = 0;               // number of the current (or last) pass
    bool m_inPass = false;
};

}  // namespace eng
