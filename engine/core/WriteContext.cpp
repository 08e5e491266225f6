/*
 * Hands out the numbers that stand for objects during one write: written objects get ids counting
 * from 1, outside ones get table indices counting from 0.
 */
#include "engine/core/WriteContext.h"

#include <spdlog/spdlog.h>

#include "engine/core/Layers.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"

namespace eng {

WriteContext::WriteContext(Mode mode, LoadReport* report) : m_mode(mode), m_report(report) {}

const LayerTable& WriteContext::Layers() const {
    static const LayerTable defaults;
    World* world = World::Current();
    return world ? world->LayerNames() : defaults;
}

std::int64_t WriteContext::AssignId(const GameObject& object) {
    // emplace leaves an existing entry alone, so a repeated object keeps its first id.
    auto [it, added] = m_ids.emplace(&object, m_nextId);
    if (added) ++m_nextId;
    return it->second;
}

std::int64_t WriteContext::IdOf(const GameObject& object) const {
    auto it = m_ids.find(&object);
    return it == m_ids.end() ? 0 : it->second;
}

std::int64_t WriteContext::AddExternal(Object& object) {
    // The index is the table's size before the push, so map and vector must grow together.
    auto [it, added] = m_externalIndex.emplace(&object, static_cast<std::int64_t>(m_externals.size()));
    if (added) m_externals.push_back(&object);
    return it->second;
}

void WriteContext::Warning(std::string text) const {
    if (m_report)
        m_report->Warning("(saving)", {}, std::move(text));
    else
        spdlog::warn("{}", text);
}

}  // namespace eng
