/*
 * Resolves dotted or slashed paths to nodes of the tree under m_root, or under a caller's starting
 * node. ForEachPart splits the path and hands each part to a callback that steps one level down;
 * lookup, creation and removal build on that walk.
 */
#include "framework/datanode/DataNodeComponent.h"

#include "engine/core/ComponentRegistry.h"

namespace fw {

namespace {
// Calls fn(part) for each path part; false if a part is empty (or the path is).
template <class Fn>
bool ForEachPart(std::string_view path, Fn&& fn) {
    if (path.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("./", start);
        // For "Player.Save" the parts are [0, 6) and then everything from 7. A trailing separator
        // leaves start equal to the path's size, which substr accepts, giving an empty part and so
        // false.
        const std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || !fn(part)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}
}  // namespace

DataNode* DataNodeComponent::GetNode(std::string_view path, const DataNode* from) const {
    const DataNode* node = from ? from : &m_root;
    const bool ok = ForEachPart(path, [&](std::string_view part) {
        node = node->GetChild(part);
        return node != nullptr;
    });
    return ok ? const_cast<DataNode*>(node) : nullptr;
}

DataNode* DataNodeComponent::GetOrAddNode(std::string_view path, DataNode* from) {
    // Validate first, so a bad path adds nothing.
    if (!ForEachPart(path, [](std::string_view) { return true; })) return nullptr;
    DataNode* node = from ? from : &m_root;
    // This second pass meets no refusal, since the validated parts are non-empty and free of
    // separators, which is what GetOrAddChild demands.
    ForEachPart(path, [&](std::string_view part) {
        node = node->GetOrAddChild(part);
        return node != nullptr;
    });
    return node;
}

bool DataNodeComponent::RemoveNode(std::string_view path, DataNode* from) {
    DataNode* node = GetNode(path, from);
    if (!node || !node->Parent()) return false;
    return node->Parent()->RemoveChild(node->Name());
}

bool DataNodeComponent::SetData(std::string_view path, std::shared_ptr<Variable> data, DataNode* from) {
    DataNode* node = GetOrAddNode(path, from);
    if (!node) return false;
    node->SetData(std::move(data));
    return true;
}

void RegisterDataNodeComponents(eng::ComponentRegistry& registry) {
    registry.Register<DataNodeComponent>("DataNodeComponent");
}

}  // namespace fw
