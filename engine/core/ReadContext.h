#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadReport.h"

namespace eng {

class ComponentRegistry;
class GameObject;
class IAssetResolver;
class LayerTable;
class Object;

/// State of one read of a scene, template or clone document: the file name and current JSON
/// path for messages, the local ids seen so far, the asset resolver and (for clones) the
/// objects outside the copied subtree that references keep pointing at.
class ReadContext {
public:
    /// `assets` may be null: {"$asset"} references and nested templates then report an error.
    ReadContext(std::string file, LoadReport& report, IAssetResolver* assets = nullptr);

    const std::string& File() const { return m_file; }
    LoadReport& Report() const { return m_report; }
    IAssetResolver* Assets() const { return m_assets; }
    const ComponentRegistry& Registry() const;
    /// Layer names of the current world (the defaults when there is none).
    const LayerTable& Layers() const;

    /// Adds ".key" (or `["key"]` for keys that are not plain words) to the path while alive.
    class PathScope {
    public:
        PathScope(ReadContext& ctx, std::string_view key);
        PathScope(ReadContext& ctx, std::size_t index);
        ~PathScope() { m_ctx.m_path.resize(m_length); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        ReadContext& m_ctx;
        std::size_t m_length;
    };
    const std::string& Path() const { return m_path; }
    /// Replaces the path (used to come back to a node read in an earlier pass).
    void SetPath(std::string path) { m_path = std::move(path); }

    /// Reports at the current path.
    void Error(std::string text) const;
    void Warning(std::string text) const;

    /// False (nothing changes) when the id is already taken.
    [[nodiscard]] bool RegisterId(std::int64_t id, GameObject& object);
    GameObject* FindId(std::int64_t id) const;

    /// Objects a clone refers to outside the copied subtree, by {"$external": index}.
    void SetExternals(const std::vector<Object*>* externals) { m_externals = externals; }
    Object* External(std::int64_t index) const;

    /// Templates being instantiated around this read, outermost first (cycle detection).
    std::vector<std::string>& TemplateStack() { return m_templateStack; }

private:
    std::string m_file;
    LoadReport& m_report;
    IAssetResolver* m_assets;
    std::string m_path;
    std::map<std::int64_t, GameObject*> m_ids;
    const std::vector<Object*>* m_externals = nullptr;
    std::vector<std::string> m_templateStack;
};

}  // namespace eng
