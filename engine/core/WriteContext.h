#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class LayerTable;
class LoadReport;
class Object;

/// State of one write of a subtree or scene: the local id given to each written object and,
/// when cloning, the table of outside objects and assets that references keep as they are.
///
/// Save mode writes files: a reference leaving the written objects is dropped (null, with a
/// warning) and an asset is written by its path. Clone mode writes a document that is read
/// back at once: outside references and assets go through the externals table, and rotations
/// and colours are written exactly.
class WriteContext {
public:
    enum class Mode { Save, Clone };
    explicit WriteContext(Mode mode = Mode::Save, LoadReport* report = nullptr);

    bool IsClone() const { return m_mode == Mode::Clone; }
    const LayerTable& Layers() const;

    /// Gives the next id to `object`; returns it.
    std::int64_t AssignId(const GameObject& object);
    /// 0 when the object is not part of what is written.
    std::int64_t IdOf(const GameObject& object) const;

    /// Index of `object` in the externals table (added once).
    std::int64_t AddExternal(Object& object);
    const std::vector<Object*>& Externals() const { return m_externals; }

    /// Reports a value that could not be written (logged; also added to the report if any).
    void Warning(std::string text) const;

private:
    Mode m_mode;
    LoadReport* m_report;
    std::int64_t m_nextId = 1;
    std::unordered_map<const GameObject*, std::int64_t> m_ids;
    std::unordered_map<const Object*, std::int64_t> m_externalIndex;
    std::vector<Object*> m_externals;
};

}  // namespace eng
