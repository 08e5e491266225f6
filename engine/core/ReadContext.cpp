/*
 * Tracks where one read stands and resolves the ids and indexes it meets. Nested path scopes
 * extend one shared path string, which Error and Warning pass to the report with the file name.
 * Objects are held as raw pointers and are not owned here.
 */
#include "engine/core/ReadContext.h"

#include <cctype>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace eng {

namespace {
bool IsPlainKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
    return true;
}
}  // namespace

ReadContext::ReadContext(std::string file, LoadReport& report, IAssetResolver* assets)
    : m_file(std::move(file)), m_report(report), m_assets(assets) {}

const ComponentRegistry& ReadContext::Registry() const { return ComponentRegistry::Instance(); }

const LayerTable& ReadContext::Layers() const {
    static const LayerTable defaults;
    World* world = World::Current();
    return world ? world->LayerNames() : defaults;
}

// The length is saved before appending so the destructor can cut the path back, which requires
// scopes to end in reverse order. On path root, key pos gives root.pos and key a b gives root["a
// b"].
ReadContext::PathScope::PathScope(ReadContext& ctx, std::string_view key) : m_ctx(ctx), m_length(ctx.m_path.size()) {
    if (IsPlainKey(key)) {
        if (!ctx.m_path.empty()) ctx.m_path += '.';
        ctx.m_path += key;
    } else {
        ctx.m_path += "[\"";
        ctx.m_path += key;
        ctx.m_path += "\"]";
    }
}

ReadContext::PathScope::PathScope(ReadContext& ctx, std::size_t index) : m_ctx(ctx), m_length(ctx.m_path.size()) {
    ctx.m_path += '[';
    ctx.m_path += std::to_string(index);
    ctx.m_path += ']';
}

void ReadContext::Error(std::string text) const { m_report.Error(m_file, m_path, std::move(text)); }
void ReadContext::Warning(std::string text) const { m_report.Warning(m_file, m_path, std::move(text)); }

// emplace keeps the first object when an id repeats.
bool ReadContext::RegisterId(std::int64_t id, GameObject& object) { return m_ids.emplace(id, &object).second; }

GameObject* ReadContext::FindId(std::int64_t id) const {
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

Object* ReadContext::External(std::int64_t index) const {
    // The sign is tested before the cast, which would turn a negative index into a large unsigned
    // one.
    if (!m_externals || index < 0 || static_cast<std::size_t>(index) >= m_externals->size()) return nullptr;
    return (*m_externals)[static_cast<std::size_t>(index)];
}

}  // namespace eng
