#pragma once

// Multicast event: listeners are called immediately by Invoke, in registration order.
//
// Invoke works on the listener list as it was when the call began:
//   - listeners added during Invoke wait in a pending list and are first called next time;
//   - listeners removed during Invoke are only marked, so ones that have not run yet are skipped;
//   - the list is compacted when the outermost Invoke returns.
// So the common path (no changes during the call) walks the vector by index and never allocates.
// A nested Invoke of the same event (from a listener) sees the same listeners as the outer call.
// The event must not be destroyed by one of its own listeners.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace eng {

template <class... A>
class Event {
public:
    using Listener = Delegate<void(A...)>;

    /// Appends a listener; the same delegate may be added more than once (and is called that often).
    void AddListener(Listener listener) {
        if (!listener) return;
        if (m_depth > 0) {
            m_pending.push_back(std::move(listener));
        } else {
            m_entries.push_back({std::move(listener), false});
        }
        ++m_count;
    }
    /// Convenience for AddListener(Delegate(object, method)).
    template <class T, class M>
    void AddListener(T* object, M method) {
        AddListener(Listener(object, method));
    }

    /// Removes the most recently added listener equal to this one; false if none matched.
    bool RemoveListener(const Listener& listener) {
        for (std::size_t i = m_pending.size(); i-- > 0;) {
            if (m_pending[i] == listener) {
                m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
                --m_count;
                return true;
            }
        }
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (e.removed || !(e.listener == listener)) continue;
            if (m_depth > 0) {
                e.removed = true;
                m_hasRemoved = true;
            } else {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            --m_count;
            return true;
        }
        return false;
    }
    template <class T, class M>
    bool RemoveListener(T* object, M method) {
        return RemoveListener(Listener(object, method));
    }

    /// Removes every listener (during Invoke, none of the remaining ones run).
    void RemoveAllListeners() {
        m_pending.clear();
        if (m_depth > 0) {
            for (Entry& e : m_entries) e.removed = true;
            m_hasRemoved = !m_entries.empty();
        } else {
            m_entries.clear();
        }
        m_count = 0;
    }

    /// Calls each listener registered when the call began, in order, skipping removed ones.
    void Invoke(A... args) {
        const std::size_t n = m_entries.size();
        ++m_depth;
        struct DepthGuard {
            Event* event;
            ~DepthGuard() {
                if (--event->m_depth == 0) event->Settle();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            // Index access each time: a listener may not reallocate m_entries (adds are pending).
            if (!m_entries[i].removed) m_entries[i].listener(args...);
        }
    }

    /// Live listeners, including ones added during the current Invoke.
    std::size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }

    Event& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        RemoveListener(listener);
        return *this;
    }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };

    // Applies the changes deferred while Invoke was running.
    void Settle() {
        if (m_hasRemoved) {
            std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
            m_hasRemoved = false;
        }
        if (!m_pending.empty()) {
            for (Listener& l : m_pending) m_entries.push_back({std::move(l), false});
            m_pending.clear();
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Listener> m_pending;  // added during Invoke, joined when it ends
    std::size_t m_count = 0;
    int m_depth = 0;
    bool m_hasRemoved = false;
};

}  // namespace eng
