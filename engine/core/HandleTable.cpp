#include "engine/core/HandleTable.h"

namespace eng {

HandleTable& HandleTable::Instance() {
    // Never destroyed: handles held by other statics may still be read while the process exits.
    static HandleTable* const table = new HandleTable;
    return *table;
}

HandleTable::Handle HandleTable::Acquire(Object* object) {
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    m_slots[slot].object = object;
    return {slot, m_slots[slot].generation};
}

void HandleTable::Release(Handle handle) {
    if (handle.slot >= m_slots.size() || m_slots[handle.slot].generation != handle.generation) return;
    Slot& s = m_slots[handle.slot];
    s.object = nullptr;
    // Skip 0 on wrap-around so a default handle never matches a live slot.
    if (++s.generation == 0) s.generation = 1;
    m_free.push_back(handle.slot);
}

}  // namespace eng
