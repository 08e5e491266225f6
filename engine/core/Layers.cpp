/*
 * Maps layer names to indices and bit masks. The static Layers functions forward to the current
 * world's table, or to a shared default table when no world is current.
 */
#include "engine/core/Layers.h"

#include "engine/core/World.h"

namespace eng {

LayerTable::LayerTable() {
    m_names[0] = "Default";
    m_names[1] = "TransparentFX";
    m_names[2] = "Ignore Raycast";
    m_names[4] = "Water";
    m_names[5] = "UI";
    m_names[8] = "Targetable Object";
    m_names[9] = "Obstacles";
}

int LayerTable::Index(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, slot 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (m_names[i] == name) return i;
    return -1;
}

const std::string& LayerTable::Name(int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return index >= 0 && index < Count ? m_names[index] : none;
}

void LayerTable::SetName(int index, std::string name) {
    if (index >= 0 && index < Count) m_names[index] = std::move(name);
}

uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    // With the default names, "Default" and "UI" set bits 0 and 5, giving 33.
    uint32_t mask = 0;
    for (auto name : names)
        if (int i = Index(name); i >= 0) mask |= 1u << i;
    return mask;
}

namespace {
const LayerTable& CurrentTable() {
    static const LayerTable defaults;
    World* world = World::Current();
    return world ? world->LayerNames() : defaults;
}
}  // namespace

int Layers::Index(std::string_view name) { return CurrentTable().Index(name); }
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) { return CurrentTable().Mask(names); }
const std::string& Layers::Name(int index) { return CurrentTable().Name(index); }

}  // namespace eng
