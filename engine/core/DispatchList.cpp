/*
 * Keeps behaviours sorted by sequence while deferring changes to the list. Add queues into
 * m_pending, Remove empties a slot in m_entries, and ApplyPending settles both in one pass. That
 * pass moves entries, so it must not run while ForEach is iterating; ApplyWhenMany checks
 * m_iterating for this.
 */
#include "engine/core/DispatchList.h"

#include <algorithm>
#include <iterator>

namespace eng {

void DispatchList::Add(Behaviour& behaviour, uint64_t sequence) {
    m_pending.push_back({sequence, &behaviour});
    ApplyWhenMany();
}

void DispatchList::Remove(const Behaviour& behaviour, uint64_t sequence) {
    // A behaviour still waiting has no live entry yet, so dropping it here is enough; m_pending is
    // unsorted, hence the linear search.
    if (auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Entry& e) { return e.behaviour == &behaviour; });
        it != m_pending.end()) {
        m_pending.erase(it);
        return;
    }
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), sequence,
                               [](const Entry& e, uint64_t s) { return e.sequence < s; });
    if (at == m_entries.end() || at->sequence != sequence) return;
    at->behaviour = nullptr;
    ++m_holes;
    ApplyWhenMany();
}

// With 80 entries the pass runs once pending plus holes reach 43 (32 + 80 / 8 = 42).
void DispatchList::ApplyWhenMany() {
    // A list no loop runs over is still kept small, at a pass per many changes.
    if (m_iterating == 0 && m_pending.size() + m_holes > 32 + m_entries.size() / 8) ApplyPending();
}

std::size_t DispatchList::Count() const {
    std::size_t n = m_pending.size();
    for (const Entry& e : m_entries) n += e.behaviour != nullptr;
    return n;
}

void DispatchList::ApplyPending() {
    if (m_holes > 0) {
        // Holes go first, so that back() below is a live entry.
        std::erase_if(m_entries, [](const Entry& e) { return e.behaviour == nullptr; });
        m_holes = 0;
    }
    if (m_pending.empty()) return;
    const auto bySequence = [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; };
    std::sort(m_pending.begin(), m_pending.end(), bySequence);
    // New behaviours have the highest sequences: an append, unless pooled ones came back.
    if (m_entries.empty() || m_entries.back().sequence < m_pending.front().sequence) {
        m_entries.insert(m_entries.end(), m_pending.begin(), m_pending.end());
    } else {
        m_merged.clear();
        std::merge(m_entries.begin(), m_entries.end(), m_pending.begin(), m_pending.end(), std::back_inserter(m_merged),
                   bySequence);
        m_entries.swap(m_merged);
    }
    m_pending.clear();
}

}  // namespace eng
