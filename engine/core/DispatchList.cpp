#include "engine/core/DispatchList.h"

#include <algorithm>

namespace eng {

void DispatchList::Add(Behaviour& behaviour, uint64_t sequence) {
    m_pending.push_back({sequence, &behaviour});
    if (m_iterating == 0) ApplyPending();
}

void DispatchList::Remove(const Behaviour& behaviour, uint64_t sequence) {
    if (auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Entry& e) { return e.behaviour == &behaviour; });
        it != m_pending.end()) {
        m_pending.erase(it);
        return;
    }
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), sequence,
                               [](const Entry& e, uint64_t s) { return e.sequence < s; });
    if (at == m_entries.end() || at->sequence != sequence) return;
    at->behaviour = nullptr;
    m_hasHoles = true;
    if (m_iterating == 0) ApplyPending();
}

std::size_t DispatchList::Count() const {
    std::size_t n = m_pending.size();
    for (const Entry& e : m_entries) n += e.behaviour != nullptr;
    return n;
}

void DispatchList::ApplyPending() {
    if (m_hasHoles) {
        std::erase_if(m_entries, [](const Entry& e) { return e.behaviour == nullptr; });
        m_hasHoles = false;
    }
    for (const Entry& entry : m_pending) {
        // New behaviours have the highest sequence: this is an append unless one came back.
        auto at = std::lower_bound(m_entries.begin(), m_entries.end(), entry.sequence,
                                   [](const Entry& e, uint64_t s) { return e.sequence < s; });
        m_entries.insert(at, entry);
    }
    m_pending.clear();
}

}  // namespace eng
