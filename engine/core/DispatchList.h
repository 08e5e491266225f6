#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Behaviour;

/// Behaviours that take one hook, kept in creation order. Adding and removing are cheap and
/// safe at any time, also during a `ForEach`: removals leave holes that are skipped, additions
/// wait, and both are applied together when the next outermost `ForEach` starts, so a
/// behaviour that becomes live during a phase joins the next one, and pooled objects coming and
/// going many times a frame cost one pass over the list, not one each.
class DispatchList {
public:
    void Add(Behaviour& behaviour, uint64_t sequence);
    void Remove(const Behaviour& behaviour, uint64_t sequence);

    template <class Fn>
    void ForEach(Fn&& fn) {
        if (m_iterating == 0) ApplyPending();
        ++m_iterating;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = m_entries[i].behaviour) fn(*b);
        --m_iterating;
    }

    std::size_t Count() const;

private:
    struct Entry {
        uint64_t sequence;
        Behaviour* behaviour;  // nullptr once removed; compacted when no loop runs
    };
    void ApplyPending();
    void ApplyWhenMany();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending;
    std::vector<Entry> m_merged;  // reused by ApplyPending
    int m_iterating = 0;
    std::size_t m_holes = 0;
};

}  // namespace eng
