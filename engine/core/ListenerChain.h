#pragma once

// An ordered chain of listeners that may change while it is being called. Every listener list
// of the engine and the game (eng::Event, the data and UI message centres) is one of these, so
// they all follow one rule:
//   - a broadcast calls the listeners registered when it began, in registration order;
//   - a listener added during a broadcast waits in a pending list and is first called by the
//     next broadcast;
//   - a listener removed during a broadcast takes effect at once: it is only marked, so if it
//     has not run yet it is not called later in the same broadcast (its owner may be gone);
//   - a nested broadcast (from a listener) sees the outer one's listeners, minus removed ones;
//   - the chain is compacted when the outermost broadcast ends, also when a listener throws.
// So the common path (no changes during a call) walks a vector by index and never allocates.
// The chain must not be destroyed by one of its own listeners.

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class L>
class ListenerChain {
public:
    /// Appends a listener (during a broadcast: for the next one).
    void Add(L listener) {
        if (m_depth > 0) {
            m_pending.push_back(std::move(listener));
        } else {
            m_entries.push_back({std::move(listener), false});
        }
        ++m_count;
    }

    /// Removes the most recently added listener for which `match(listener)` holds; false if none.
    template <class Match>
    bool RemoveLast(Match&& match) {
        for (std::size_t i = m_pending.size(); i-- > 0;) {
            if (match(std::as_const(m_pending[i]))) {
                m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
                --m_count;
                return true;
            }
        }
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (e.removed || !match(std::as_const(e.listener))) continue;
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

    /// Removes every listener (during a broadcast, none of the remaining ones run).
    void Clear() {
        m_pending.clear();
        if (m_depth > 0) {
            for (Entry& e : m_entries) e.removed = true;
            m_hasRemoved = !m_entries.empty();
        } else {
            m_entries.clear();
        }
        m_count = 0;
    }

    /// Calls `call(listener)` for each listener registered when the broadcast began, in order,
    /// skipping removed ones. An exception from `call` ends the broadcast and propagates.
    template <class Call>
    void Broadcast(Call&& call) {
        const std::size_t n = m_entries.size();
        ++m_depth;
        struct DepthGuard {
            ListenerChain& chain;
            ~DepthGuard() {
                if (--chain.m_depth == 0) chain.Settle();
            }
        } guard{*this};
        for (std::size_t i = 0; i < n; ++i) {
            // By index each time: adds during the broadcast are pending, so nothing reallocates.
            if (!m_entries[i].removed) call(std::as_const(m_entries[i].listener));
        }
    }

    /// The earliest live listener (a pending one when no other is left), or null.
    const L* First() const {
        for (const Entry& e : m_entries)
            if (!e.removed) return &e.listener;
        return m_pending.empty() ? nullptr : &m_pending.front();
    }

    /// Live listeners, including ones added during the current broadcast.
    std::size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }

private:
    struct Entry {
        L listener;
        bool removed;
    };

    // Applies the changes deferred while a broadcast was running.
    void Settle() {
        if (m_hasRemoved) {
            std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
            m_hasRemoved = false;
        }
        for (L& l : m_pending) m_entries.push_back({std::move(l), false});
        m_pending.clear();
    }

    std::vector<Entry> m_entries;
    std::vector<L> m_pending;  // added during a broadcast, joined when the outermost one ends
    std::size_t m_count = 0;
    int m_depth = 0;
    bool m_hasRemoved = false;
};

}  // namespace eng
