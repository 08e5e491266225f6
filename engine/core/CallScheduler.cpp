#include "engine/core/CallScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <spdlog/spdlog.h>

namespace eng {

namespace {

/// Heap order: the earliest due first, equal due times in scheduling order.
struct Later {
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
};

}  // namespace

CallScheduler::CallScheduler(const TimeState& clock) : m_clock(clock) {}

void CallScheduler::Schedule(const void* owner, std::string tag, std::function<void()> fn, float delay) {
    Add(owner, std::move(tag), std::move(fn), delay, 0.f);
}

void CallScheduler::ScheduleRepeating(const void* owner, std::string tag, std::function<void()> fn, float delay,
                                      float interval) {
    if (!(interval > 0.f)) spdlog::warn("Repeating call '{}' has interval {}, which is not > 0; it runs once", tag, interval);
    Add(owner, std::move(tag), std::move(fn), delay, interval);
}

void CallScheduler::Add(const void* owner, std::string tag, std::function<void()> fn, float delay, float interval) {
    std::uint32_t index = m_freeHead;
    if (index != kNoSlot) {
        m_freeHead = m_calls[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(m_calls.size());
        m_calls.emplace_back();
    }
    Call& call = m_calls[index];
    call.owner = owner;
    call.tag = std::move(tag);
    call.fn = std::move(fn);
    call.due = m_clock.time + static_cast<double>(delay > 0.f ? delay : 0.f);
    call.interval = interval > 0.f ? interval : 0.f;
    call.sequence = m_nextSequence++;
    call.firePass = m_firePass;
    call.nextFree = kNoSlot;
    ++m_count;
    Push(index);
}

void CallScheduler::Cancel(const void* owner) {
    bool removed = false;
    // By index: a destroyed function may schedule more calls and grow the pool.
    for (std::uint32_t i = 0; i < m_calls.size(); ++i) {
        if (m_calls[i].sequence != 0 && m_calls[i].owner == owner) {
            Free(i);
            removed = true;
        }
    }
    if (removed) DropFreed();
}

void CallScheduler::Cancel(const void* owner, std::string_view tag) {
    bool removed = false;
    for (std::uint32_t i = 0; i < m_calls.size(); ++i) {
        if (m_calls[i].sequence != 0 && m_calls[i].owner == owner && m_calls[i].tag == tag) {
            Free(i);
            removed = true;
        }
    }
    if (removed) DropFreed();
}

bool CallScheduler::IsScheduled(const void* owner, std::string_view tag) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [owner, tag](const Call& call) {
        return call.sequence != 0 && call.owner == owner && call.tag == tag;
    });
}

bool CallScheduler::IsScheduled(const void* owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [owner](const Call& call) { return call.sequence != 0 && call.owner == owner; });
}

void CallScheduler::Fire() {
    if (m_firing) return;   // a call calling Fire again would run calls out of order
    m_firing = true;
    const double now = m_clock.time;
    ++m_firePass;   // calls stamped with this pass (new ones, repeats) wait for the next Fire
    m_deferred.clear();
    while (!m_heap.empty() && m_heap.front().due <= now) {
        std::pop_heap(m_heap.begin(), m_heap.end(), Later{});
        const HeapEntry top = m_heap.back();
        m_heap.pop_back();
        Call& call = m_calls[top.index];
        if (call.firePass == m_firePass) {
            m_deferred.push_back(top);
            continue;
        }

        std::function<void()> fn = std::move(call.fn);
        const void* owner = call.owner;
        std::uint64_t repeatSequence = 0;
        std::string onceTag;
        if (call.interval > 0.f) {
            call.due += call.interval;
            call.firePass = m_firePass;
            repeatSequence = call.sequence;
            Push(top.index);
        } else {
            onceTag = std::move(call.tag);
            Free(top.index);
        }

        std::string error;   // allocated only when a call throws
        try {
            fn();
        } catch (const std::exception& e) {
            error = e.what();
            if (error.empty()) error = "(no message)";
        } catch (...) {
            error = "(not a std::exception)";
        }

        // Give the function back to its repeat, unless the call cancelled it meanwhile.
        Call* repeat = nullptr;
        if (repeatSequence != 0 && m_calls[top.index].sequence == repeatSequence) {
            repeat = &m_calls[top.index];
            if (!repeat->fn) repeat->fn = std::move(fn);
        }
        if (!error.empty()) {
            spdlog::error("Scheduled call '{}' of owner {} threw: {}", repeat ? std::string_view(repeat->tag) : std::string_view(onceTag),
                          owner, error);
        }
    }
    // A call may have cancelled set-aside ones; keep only those still pending.
    for (const HeapEntry& entry : m_deferred) {
        if (!Pending(entry)) continue;
        m_heap.push_back(entry);
        std::push_heap(m_heap.begin(), m_heap.end(), Later{});
    }
    m_deferred.clear();
    m_firing = false;
}

void CallScheduler::Push(std::uint32_t index) {
    Call& call = m_calls[index];
    // A NaN due time would break the heap order; like before, such a call never comes due.
    if (std::isnan(call.due)) call.due = std::numeric_limits<double>::infinity();
    m_heap.push_back({call.due, call.sequence, index});
    std::push_heap(m_heap.begin(), m_heap.end(), Later{});
}

void CallScheduler::Free(std::uint32_t index) {
    Call& call = m_calls[index];
    std::function<void()> fn = std::move(call.fn);
    call.fn = nullptr;
    call.owner = nullptr;
    call.tag.clear();
    call.sequence = 0;
    call.nextFree = m_freeHead;
    m_freeHead = index;
    --m_count;
    // `fn` is destroyed last: its captures' destructors may call back into the scheduler.
}

void CallScheduler::DropFreed() {
    std::erase_if(m_heap, [this](const HeapEntry& entry) { return !Pending(entry); });
    std::make_heap(m_heap.begin(), m_heap.end(), Later{});
}

bool CallScheduler::Pending(const HeapEntry& entry) const { return m_calls[entry.index].sequence == entry.sequence; }

}  // namespace eng
