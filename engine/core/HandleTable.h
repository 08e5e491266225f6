#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Object;

/// Slot table behind weak handles. Each live object owns one slot; when it dies the slot's
/// generation is bumped, so every handle taken earlier compares stale and reads empty.
/// Freed slots are reused (with the new generation). Main thread only.
class HandleTable {
public:
    struct Handle {
        uint32_t slot = 0;
        uint32_t generation = 0;  ///< 0 is never a live generation: a default handle is empty
        friend bool operator==(Handle, Handle) = default;
    };

    static HandleTable& Instance();

    Handle Acquire(Object* object);
    void Release(Handle handle);
    /// The object a handle names, or nullptr once it is gone.
    Object* Resolve(Handle handle) const {
        if (handle.slot >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[handle.slot];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    std::size_t LiveCount() const { return m_slots.size() - m_free.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

}  // namespace eng
