#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/Variable.h"

namespace fw {

/// One node of the data-node tree: a name, an optional variable and ordered children.
/// Nodes are owned by their parent; pointers stay valid until the node is removed.
class DataNode {
public:
    DataNode(std::string name, DataNode* parent) : m_name(std::move(name)), m_parent(parent) {}
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    const std::string& Name() const { return m_name; }
    /// Dotted path from the root's child ("Player.Save"); empty for the root.
    std::string FullName() const;
    DataNode* Parent() const { return m_parent; }

    /// The variable as T (a Variable subclass); null when there is none or it is not a T.
    template <class T>
    std::shared_ptr<T> GetData() const {
        return std::dynamic_pointer_cast<T>(m_data);
    }
    const std::shared_ptr<Variable>& GetDataVariable() const { return m_data; }
    void SetData(std::shared_ptr<Variable> data) { m_data = std::move(data); }
    void ClearData() { m_data.reset(); }

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    DataNode* GetChild(int index) const;
    DataNode* GetChild(std::string_view name) const;
    /// The child called `name`, added (last) when missing. [Limit: `name` non-empty, without '.' or '/']
    DataNode* GetOrAddChild(std::string_view name);
    bool RemoveChild(std::string_view name);
    /// Drops the variable and every child.
    void Clear();

private:
    std::string m_name;
    DataNode* m_parent;
    std::shared_ptr<Variable> m_data;
    std::vector<std::unique_ptr<DataNode>> m_children;
};

}  // namespace fw
