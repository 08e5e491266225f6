/*
 * Writes a batch of changes into the shared map, so everyone holding the pointer from `Saved()`
 * sees them at once.
 */
#include "framework/setting/MemorySettingBackend.h"

namespace fw {

bool MemorySettingBackend::Apply(const std::vector<Change>& changes, std::string& /*error*/) {
    for (const Change& c : changes) {
        // Erasing an absent key is no failure: a key set and then removed between two saves
        // arrives here that way.
        if (c.value) {
            (*m_saved)[c.key] = *c.value;
        } else if (auto it = m_saved->find(c.key); it != m_saved->end()) {
            m_saved->erase(it);
        }
    }
    return true;
}

}  // namespace fw
