#include "engine/core/CallScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

namespace eng {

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
    Call call;
    call.owner = owner;
    call.tag = std::move(tag);
    call.fn = std::move(fn);
    call.due = m_clock.time + (delay > 0.f ? delay : 0.f);
    call.interval = interval > 0.f ? interval : 0.f;
    call.sequence = m_nextSequence++;
    call.firePass = m_firePass;
    Insert(std::move(call));
}

void CallScheduler::Cancel(const void* owner) {
    std::erase_if(m_calls, [owner](const Call& call) { return call.owner == owner; });
}

void CallScheduler::Cancel(const void* owner, std::string_view tag) {
    std::erase_if(m_calls, [owner, tag](const Call& call) { return call.owner == owner && call.tag == tag; });
}

bool CallScheduler::IsScheduled(const void* owner, std::string_view tag) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [owner, tag](const Call& call) { return call.owner == owner && call.tag == tag; });
}

bool CallScheduler::IsScheduled(const void* owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [owner](const Call& call) { return call.owner == owner; });
}

void CallScheduler::Fire() {
    if (m_firing) return;   // a call calling Fire again would run calls out of order
    m_firing = true;
    const float now = m_clock.time;
    ++m_firePass;   // calls stamped with this pass (new ones, repeats) wait for the next Fire
    for (;;) {
        // Rescan each time: the previous call may have cancelled or added anything.
        auto it = m_calls.begin();
        while (it != m_calls.end() && it->due <= now && it->firePass == m_firePass) ++it;
        if (it == m_calls.end() || it->due > now) break;

        std::function<void()> fn = std::move(it->fn);
        const void* owner = it->owner;
        std::uint64_t repeatSequence = 0;
        std::string onceTag;
        if (it->interval > 0.f) {
            Call next = std::move(*it);
            m_calls.erase(it);
            next.due += next.interval;
            next.firePass = m_firePass;
            repeatSequence = next.sequence;
            Insert(std::move(next));
        } else {
            onceTag = std::move(it->tag);
            m_calls.erase(it);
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

        Call* repeat = nullptr;
        if (repeatSequence != 0) {
            // Give the function back to its repeat, unless the call cancelled it meanwhile.
            auto again = std::find_if(m_calls.begin(), m_calls.end(),
                                      [repeatSequence](const Call& call) { return call.sequence == repeatSequence; });
            if (again != m_calls.end()) {
                repeat = &*again;
                if (!repeat->fn) repeat->fn = std::move(fn);
            }
        }
        if (!error.empty()) {
            spdlog::error("Scheduled call '{}' of owner {} threw: {}", repeat ? std::string_view(repeat->tag) : std::string_view(onceTag),
                          owner, error);
        }
    }
    m_firing = false;
}

void CallScheduler::Insert(Call call) {
    // Equal due times keep the order the calls were first scheduled in, repeats included.
    auto at = std::upper_bound(m_calls.begin(), m_calls.end(), call, [](const Call& lhs, const Call& rhs) {
        return lhs.due < rhs.due || (lhs.due == rhs.due && lhs.sequence < rhs.sequence);
    });
    m_calls.insert(at, std::move(call));
}

}  // namespace eng
