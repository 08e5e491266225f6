#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include <spdlog/spdlog.h>

namespace eng {

namespace {

using detail::WaitKind;

bool WaitsInPass(WaitKind kind, int pass) {
    switch (kind) {
        case WaitKind::FixedStep: return pass == 0;
        case WaitKind::FrameEnd: return pass == 2;
        case WaitKind::None: return false;
        default: return pass == 1;
    }
}

void LogException(const void* owner, const std::exception_ptr& error, const char* where) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        spdlog::error("Routine of owner {} ended by an exception {}: {}", owner, where, e.what());
    } catch (...) {
        spdlog::error("Routine of owner {} ended by an exception {} (not a std::exception)", owner, where);
    }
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
    slot.executing = true;
    const std::uint32_t generation = slot.generation;
    ++m_live;
    if (m_order.size() == m_order.capacity() && !m_inPass) CompactOrder();
    m_order.push_back({index, generation});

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

void RoutineScheduler::RunPass(Pass pass) {
    if (m_inPass) {
        spdlog::error("RoutineScheduler: a resume pass was called from inside a routine; ignored");
        return;
    }
    CompactOrder();
    m_inPass = true;
    ++m_pass;
    // Routines started during the pass are appended beyond `count` and wait for the next pass.
    const std::size_t count = m_order.size();
    for (std::size_t k = 0; k < count; ++k) {
        const OrderEntry entry = m_order[k];
        const Slot& slot = m_slots[entry.index];
        if (slot.generation == entry.generation && slot.frame) Step(entry.index, pass);
    }
    m_inPass = false;
}

void RoutineScheduler::Step(std::uint32_t index, Pass pass) {
    Slot& slot = m_slots[index];
    if (slot.executing || slot.stopRequested || slot.waitPass >= m_pass) return;
    const detail::WaitState& wait = slot.frame.promise().ownWait;
    if (!WaitsInPass(wait.kind, static_cast<int>(pass))) return;

    if (pass == Pass::Frame) {
        if (m_clock.frameCount <= slot.waitFrame) return;
        // The predicate is routine code too: it may stop its own routine or start others.
        slot.executing = true;
        bool due = false;
        std::exception_ptr error;
        try {
            due = IsDue(slot, wait);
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
        if (!due) return;
    }

    const std::coroutine_handle<> leaf = wait.leaf;
    m_slots[index].executing = true;
    leaf.resume();
    m_slots[index].executing = false;
    AfterRun(index);
}

bool RoutineScheduler::IsDue(const Slot& slot, const detail::WaitState& wait) const {
    switch (wait.kind) {
        case WaitKind::Frame: return true;
        // Written as !(a < b) so a NaN length counts as zero rather than forever.
        case WaitKind::Seconds: return !(m_clock.time - slot.waitTime < wait.length);
        case WaitKind::RealSeconds: return !(m_clock.unscaledTime - slot.waitUnscaledTime < wait.length);
        case WaitKind::Until: return !wait.predicate || !*wait.predicate || (*wait.predicate)();
        case WaitKind::While: return !wait.predicate || !*wait.predicate || !(*wait.predicate)();
        case WaitKind::Awaitable: return wait.awaitable->IsDone();
        default: return false;
    }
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
    // The routine just began a wait: stamp it so that this pass does not resume it again.
    slot.waitTime = m_clock.time;
    slot.waitUnscaledTime = m_clock.unscaledTime;
    slot.waitFrame = m_clock.frameCount;
    slot.waitPass = m_pass;
}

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
    Slot& slot = m_slots[index];
    const Routine::Handle frame = slot.frame;
    if (!slot.stopRequested) --m_live;
    slot.frame = {};
    slot.owner = nullptr;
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
    std::erase_if(m_order, [this](const OrderEntry& entry) {
        const Slot& slot = m_slots[entry.index];
        return slot.generation != entry.generation || !slot.frame;
    });
}

}  // namespace eng
