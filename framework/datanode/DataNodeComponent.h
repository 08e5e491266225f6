#pragma once
#include <memory>
#include <string_view>

#include "framework/base/FrameworkComponent.h"
#include "framework/datanode/DataNode.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

/// A tree of named nodes holding variables, addressed by paths of node names separated by
/// "." or "/" ("Player.Save.Money"). A path with an empty part is invalid: lookups return
/// null and nothing is added. Paths are taken from `from` when given, else from the root.
class DataNodeComponent final : public FrameworkComponent {
public:
    DataNodeComponent() : m_root("<Root>", nullptr) {}

    DataNode& Root() { return m_root; }
    DataNode* GetNode(std::string_view path, const DataNode* from = nullptr) const;
    DataNode* GetOrAddNode(std::string_view path, DataNode* from = nullptr);
    bool RemoveNode(std::string_view path, DataNode* from = nullptr);
    void Clear() { m_root.Clear(); }

    template <class T>
    std::shared_ptr<T> GetData(std::string_view path, const DataNode* from = nullptr) const {
        DataNode* node = GetNode(path, from);
        return node ? node->GetData<T>() : nullptr;
    }
    /// Sets the variable of the node at `path`, adding the node as needed; false for a bad path.
    bool SetData(std::string_view path, std::shared_ptr<Variable> data, DataNode* from = nullptr);

private:
    DataNode m_root;
};

/// Registers this library's components for scenes ("DataNodeComponent").
void RegisterDataNodeComponents(eng::ComponentRegistry& registry);

}  // namespace fw
