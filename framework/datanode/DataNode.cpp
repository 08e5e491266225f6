/*
 * Stores a tree of named nodes in which each parent owns its children through unique_ptr and each
 * child keeps a raw pointer back. Lookups compare names in insertion order, and GetOrAddChild
 * keeps sibling names distinct by searching before it appends.
 */
#include "framework/datanode/DataNode.h"

#include <algorithm>

namespace fw {

std::string DataNode::FullName() const {
    // The root contributes no name: with Save under Player under the root, the recursion yields
    // "", then "Player", then "Player.Save".
    if (!m_parent) return {};
    std::string parent = m_parent->FullName();
    return parent.empty() ? m_name : parent + "." + m_name;
}

DataNode* DataNode::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

DataNode* DataNode::GetChild(std::string_view name) const {
    for (const auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name) {
    if (name.empty() || name.find_first_of("./") != std::string_view::npos) return nullptr;
    if (DataNode* existing = GetChild(name)) return existing;
    m_children.push_back(std::make_unique<DataNode>(std::string(name), this));
    return m_children.back().get();
}

bool DataNode::RemoveChild(std::string_view name) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c->m_name == name; });
    if (it == m_children.end()) return false;
    // Erasing the unique_ptr destroys the child's whole subtree.
    m_children.erase(it);
    return true;
}

void DataNode::Clear() {
    m_data.reset();
    m_children.clear();
}

}  // namespace fw
