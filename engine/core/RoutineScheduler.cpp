#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <spdlog/spdlog.h>

namespace eng {

namespace {

using detail::WaitKind;

void LogException(const void* owner, const std::exception_ptr& error, const char* where) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        spdlog::error("Routine of owner {} ended by an exception {}: {}", owner, where, e.what());
    } catch (...) {
        spdlog::error("Routine of owner {} ended by an exception {} (not a std::exception)", owner, where);
    }
}

/// Heap key of a timed wait begun at `start` for `length` seconds. The wait is due exactly when
/// !(now - start < length) (see IsTimedDue); the key only has to be at most the first `now` for
/// which that holds, so that the heap never hides a due wait. Rounding of the double subtraction
/// moves that moment by a few ulps of |start| + length; the margin below covers it with room to spare.
double HeapKey(double start, float length) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (!(length > 0.f) || std::isnan(start)) return -kInf;   // NaN or <= 0: any later frame
    if (std::isinf(length)) return start >= 0 ? kInf : -kInf;
    const double exact = start + static_cast<double>(length);
    const double margin = (std::fabs(start) + static_cast<double>(length)) * 0x1p-44 + DBL_MIN;
    const double bound = exact - margin;
    return std::isnan(bound) ? -kInf : bound;
}

/// Heap order: the smallest key on top.
struct KeyLater {
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const { return a.key > b.key; }
};

bool IsPolled(WaitKind kind) {
    return kind == WaitKind::Frame || kind == WaitKind::Until || kind == WaitKind::While || kind == WaitKind::Awaitable;
}

}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& clock) : m_clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // By index: a frame's destructors may still call back into the scheduler.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].frame) Release(static_cast<std::uint32_t>(i));
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    const Routine::Handle frame = routine.Release();
    if (!frame) return {};

    const std::uint32_t index = AcquireSlot();
    Slot& slot = m_slots[index];
    slot.frame = frame;
    slot.owner = owner;
    slot.sequence = m_nextSequence++;
    slot.executing = true;
    const std::uint32_t generation = slot.generation;
    ++m_live;
    if (m_order.size() == m_order.capacity() && !m_inPass && m_staleOrder * 8 >= m_order.size()) CompactOrder();
    m_slots[index].orderPos = static_cast<std::uint32_t>(m_order.size());
    m_order.push_back({index, m_slots[index].sequence});

    Routine::promise_type& promise = frame.promise();
    promise.wait = &promise.ownWait;
    promise.ownWait.leaf = frame;
    frame.resume();   // `slot` may dangle from here: the routine may have started others
    m_slots[index].executing = false;
    AfterRun(index);

    const Slot& after = m_slots[index];
    if (after.frame != frame || after.generation != generation) return {};
    return RoutineHandle(index, generation);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.m_index >= m_slots.size()) return false;
    const Slot& slot = m_slots[handle.m_index];
    return slot.generation == handle.m_generation && slot.frame && !slot.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) RequestStop(handle.m_index);
}

void RoutineScheduler::StopAll(const void* owner) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        if (slot.frame && slot.owner == owner && !slot.stopRequested) RequestStop(static_cast<std::uint32_t>(i));
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].frame && !m_slots[i].stopRequested) RequestStop(static_cast<std::uint32_t>(i));
    }
}

void RoutineScheduler::ResumeFixedStep() { RunPass(Pass::FixedStep); }
void RoutineScheduler::ResumeFrame() { RunPass(Pass::Frame); }
void RoutineScheduler::ResumeFrameEnd() { RunPass(Pass::FrameEnd); }

std::size_t RoutineScheduler::CountOwnedBy(const void* owner) const {
    return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(), [owner](const Slot& slot) {
        return slot.frame && slot.owner == owner && !slot.stopRequested;
    }));
}

// ---- passes -----------------------------------------------------------------------------------

void RoutineScheduler::RunPass(Pass pass) {
    if (m_inPass) {
        spdlog::error("RoutineScheduler: a resume pass was called from inside a routine; ignored");
        return;
    }
    m_inPass = true;
    if (m_staleOrder * 2 > m_order.size()) CompactOrder();
    m_dueBits.resize((m_order.size() + 63) / 64);   // all zero: a pass clears what it set
    m_dueLow = m_dueBits.size();
    m_dueHigh = 0;
    switch (pass) {
        case Pass::FixedStep: TakeAll(m_fixedStep); break;
        case Pass::FrameEnd: TakeAll(m_frameEnd); break;
        case Pass::Frame:
            GatherPolled();
            GatherTimed(Queue::Scaled);
            GatherTimed(Queue::Unscaled);
            break;
    }

    // Gathered slots sit in no queue, so an earlier routine stopping them simply frees the slot;
    // the start number tells a reused slot apart. Routines started from here on lie past the
    // bitmap, and waits begun from here on set no bits.
    for (std::size_t word = m_dueLow; word < m_dueHigh; ++word) {
        std::uint64_t bits = std::exchange(m_dueBits[word], 0);
        while (bits != 0) {
            const std::size_t pos = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            bits &= bits - 1;
            const OrderEntry entry = m_order[pos];
            const Slot& slot = m_slots[entry.index];
            if (slot.frame && slot.sequence == entry.sequence && !slot.stopRequested) Step(entry.index);
        }
    }
    m_inPass = false;
}

void RoutineScheduler::MarkDue(const Slot& slot) {
    const std::size_t word = slot.orderPos / 64;
    m_dueBits[word] |= std::uint64_t{1} << (slot.orderPos % 64);
    m_dueLow = std::min(m_dueLow, word);
    m_dueHigh = std::max(m_dueHigh, word + 1);
}

void RoutineScheduler::TakeAll(std::vector<std::uint32_t>& list) {
    for (const std::uint32_t index : list) {
        Slot& slot = m_slots[index];
        slot.queue = Queue::None;
        MarkDue(slot);
    }
    list.clear();
}

void RoutineScheduler::GatherPolled() {
    // Waits begun in this frame stay; the rest are checked at their turn.
    std::size_t kept = 0;
    for (const std::uint32_t index : m_polled) {
        Slot& slot = m_slots[index];
        if (m_clock.frameCount > slot.waitFrame) {
            slot.queue = Queue::None;
            MarkDue(slot);
        } else {
            slot.queuePos = static_cast<std::uint32_t>(kept);
            m_polled[kept++] = index;
        }
    }
    m_polled.resize(kept);
}

void RoutineScheduler::GatherTimed(Queue queue) {
    std::vector<HeapEntry>& heap = HeapOf(queue);
    std::size_t& stale = queue == Queue::Scaled ? m_staleScaled : m_staleUnscaled;
    const double now = queue == Queue::Scaled ? m_clock.time : m_clock.unscaledTime;
    m_held.clear();
    // Written as !(now < key) so that a NaN clock reaches every wait, as the exact test would.
    while (!heap.empty() && !(now < heap.front().key)) {
        std::pop_heap(heap.begin(), heap.end(), KeyLater{});
        const HeapEntry entry = heap.back();
        heap.pop_back();
        Slot& slot = m_slots[entry.index];
        if (slot.queue != queue || slot.ticket != entry.ticket) {
            --stale;   // its routine was stopped
            continue;
        }
        slot.queue = Queue::None;
        if (m_clock.frameCount > slot.waitFrame && IsTimedDue(slot)) {
            MarkDue(slot);
        } else {
            m_held.push_back(entry.index);   // within the key's margin, or begun this frame
        }
    }
    for (const std::uint32_t index : m_held) HeapPush(queue, index);
}

void RoutineScheduler::Step(std::uint32_t index) {
    Slot& slot = m_slots[index];
    const detail::WaitState& wait = slot.frame.promise().ownWait;
    if (slot.kind != WaitKind::Frame && IsPolled(slot.kind)) {
        // The predicate is routine code too: it may stop its own routine or start others.
        slot.executing = true;
        bool due = false;
        std::exception_ptr error;
        try {
            due = IsPolledDue(wait);
        } catch (...) {
            error = std::current_exception();
        }
        Slot& checked = m_slots[index];
        checked.executing = false;
        if (error) LogException(checked.owner, error, "while checking its wait");
        if (error || checked.stopRequested) {
            Release(index);
            return;
        }
        if (!due) {
            Enqueue(index);
            return;
        }
    }

    const std::coroutine_handle<> leaf = wait.leaf;
    m_slots[index].executing = true;
    leaf.resume();
    m_slots[index].executing = false;
    AfterRun(index);
}

bool RoutineScheduler::IsPolledDue(const detail::WaitState& wait) const {
    switch (wait.kind) {
        case WaitKind::Until: return !wait.predicate || !*wait.predicate || (*wait.predicate)();
        case WaitKind::While: return !wait.predicate || !*wait.predicate || !(*wait.predicate)();
        case WaitKind::Awaitable: return wait.awaitable->IsDone();
        default: return true;
    }
}

bool RoutineScheduler::IsTimedDue(const Slot& slot) const {
    // Written as !(a < b) so a NaN length counts as zero rather than forever.
    if (slot.kind == WaitKind::Seconds) return !(m_clock.time - slot.waitTime < slot.waitLength);
    return !(m_clock.unscaledTime - slot.waitUnscaledTime < slot.waitLength);
}

void RoutineScheduler::AfterRun(std::uint32_t index) {
    Slot& slot = m_slots[index];
    Routine::promise_type& promise = slot.frame.promise();
    if (slot.frame.done()) {
        if (promise.exception) LogException(slot.owner, promise.exception, "escaping its code");
        Release(index);
        return;
    }
    if (slot.stopRequested) {
        Release(index);
        return;
    }
    // The routine just began a wait: keep what the passes need in the slot, off the frame.
    slot.kind = promise.ownWait.kind;
    slot.waitLength = promise.ownWait.length;
    slot.waitTime = m_clock.time;
    slot.waitUnscaledTime = m_clock.unscaledTime;
    slot.waitFrame = m_clock.frameCount;
    Enqueue(index);
}

// ---- queues -----------------------------------------------------------------------------------

void RoutineScheduler::Enqueue(std::uint32_t index) {
    Slot& slot = m_slots[index];
    switch (slot.kind) {
        case WaitKind::None: slot.queue = Queue::None; return;   // cannot happen: a suspended routine waits on something
        case WaitKind::Seconds: HeapPush(Queue::Scaled, index); return;
        case WaitKind::RealSeconds: HeapPush(Queue::Unscaled, index); return;
        case WaitKind::FrameEnd: slot.queue = Queue::FrameEnd; break;
        case WaitKind::FixedStep: slot.queue = Queue::FixedStep; break;
        default: slot.queue = Queue::Polled; break;
    }
    std::vector<std::uint32_t>& list = ListOf(slot.queue);
    slot.queuePos = static_cast<std::uint32_t>(list.size());
    list.push_back(index);
}

void RoutineScheduler::Dequeue(std::uint32_t index) {
    Slot& slot = m_slots[index];
    const Queue queue = slot.queue;
    if (queue == Queue::None) return;
    if (queue == Queue::Scaled || queue == Queue::Unscaled) {
        // Its entry stays in the heap, stale, until popped or swept.
        slot.queue = Queue::None;
        ++(queue == Queue::Scaled ? m_staleScaled : m_staleUnscaled);
        SweepHeap(queue);
        return;
    }
    std::vector<std::uint32_t>& list = ListOf(queue);
    const std::uint32_t last = list.back();
    list[slot.queuePos] = last;
    m_slots[last].queuePos = slot.queuePos;
    list.pop_back();
    slot.queue = Queue::None;
}

std::vector<std::uint32_t>& RoutineScheduler::ListOf(Queue queue) {
    switch (queue) {
        case Queue::FrameEnd: return m_frameEnd;
        case Queue::FixedStep: return m_fixedStep;
        default: return m_polled;
    }
}

void RoutineScheduler::HeapPush(Queue queue, std::uint32_t index) {
    Slot& slot = m_slots[index];
    const double start = queue == Queue::Scaled ? slot.waitTime : slot.waitUnscaledTime;
    std::vector<HeapEntry>& heap = HeapOf(queue);
    slot.queue = queue;
    slot.ticket = m_nextTicket++;
    heap.push_back({HeapKey(start, slot.waitLength), index, slot.ticket});
    std::push_heap(heap.begin(), heap.end(), KeyLater{});
}

void RoutineScheduler::SweepHeap(Queue queue) {
    std::vector<HeapEntry>& heap = HeapOf(queue);
    std::size_t& stale = queue == Queue::Scaled ? m_staleScaled : m_staleUnscaled;
    if (stale < 32 || stale * 2 < heap.size()) return;
    std::erase_if(heap, [this, queue](const HeapEntry& entry) {
        const Slot& slot = m_slots[entry.index];
        return slot.queue != queue || slot.ticket != entry.ticket;
    });
    std::make_heap(heap.begin(), heap.end(), KeyLater{});
    stale = 0;
}

// ---- slots ------------------------------------------------------------------------------------

void RoutineScheduler::RequestStop(std::uint32_t index) {
    Slot& slot = m_slots[index];
    if (!slot.frame || slot.stopRequested) return;
    if (slot.executing) {
        slot.stopRequested = true;   // destroyed by AfterRun once it suspends
        --m_live;
    } else {
        Release(index);
    }
}

void RoutineScheduler::Release(std::uint32_t index) {
    Dequeue(index);
    Slot& slot = m_slots[index];
    const Routine::Handle frame = slot.frame;
    if (!slot.stopRequested) --m_live;
    ++m_staleOrder;
    slot.frame = {};
    slot.owner = nullptr;
    slot.kind = WaitKind::None;
    slot.executing = false;
    slot.stopRequested = false;
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = m_freeHead;
    m_freeHead = index;
    // Last: the frame's destructors may call back into the scheduler (and reuse this slot).
    frame.destroy();
}

std::uint32_t RoutineScheduler::AcquireSlot() {
    if (m_freeHead != kNoSlot) {
        const std::uint32_t index = m_freeHead;
        m_freeHead = m_slots[index].nextFree;
        m_slots[index].nextFree = kNoSlot;
        return index;
    }
    m_slots.emplace_back();
    return static_cast<std::uint32_t>(m_slots.size() - 1);
}

void RoutineScheduler::CompactOrder() {
    std::size_t kept = 0;
    for (const OrderEntry& entry : m_order) {
        Slot& slot = m_slots[entry.index];
        if (!slot.frame || slot.sequence != entry.sequence) continue;
        slot.orderPos = static_cast<std::uint32_t>(kept);
        m_order[kept++] = entry;
    }
    m_order.resize(kept);
    m_staleOrder = 0;
}

}  // namespace eng
