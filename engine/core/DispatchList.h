#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Behaviour;

/// Behaviours that take one hook, kept in creation order. Adding and removing during a
/// `ForEach` is safe: removals leave holes that are skipped, additions wait, and both are
/// applied when the outermost `ForEach` ends, so a behaviour that becomes live during a phase
/// joins the next one.
class DispatchList {
public:
    void Add(Behaviour& behaviour, uint64_t sequence);
    void Remove(const Behaviour& behaviour, uint64_t sequence);

    template <class Fn>
    void ForEach(Fn&& fn) {
        ++m_iterating;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = m_entries[i].behaviour) fn(*b);
        if (--m_iterating == 0) ApplyPending();
    }

    std::size_t Count() const;

private:
    struct Entry {
        uint64_t sequence;
        Behaviour* behaviour;  // nullptr once removed; compacted when no loop runs
    };
    void ApplyPending();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending;
    int m_iterating = 0;
    bool m_hasHoles = false;
};

}  // namespace eng
