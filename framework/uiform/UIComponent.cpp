/*
 * Keeps form groups in a plain list, in the order they were added, and finds them by scanning for
 * the name. AddUIGroup turns duplicates away, so a name matches at most one entry.
 */
#include "framework/uiform/UIComponent.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "framework/log/Log.h"

namespace fw {

UIComponent::UIComponent() = default;

UIComponent::~UIComponent() = default;

bool UIComponent::AddUIGroup(std::string name, int depth, std::unique_ptr<IUIGroupHelper> helper) {
    if (name.empty()) {
        Log::Error("UI group name is invalid.");
        return false;
    }
    if (HasUIGroup(name)) {
        Log::Error("UI group '{0}' is already exist.", name);
        return false;
    }
    // Must come before the push_back, which moves the helper into the list and leaves this pointer
    // null.
    if (helper) helper->SetDepth(depth);
    m_groups.push_back({std::move(name), depth, std::move(helper)});
    return true;
}

bool UIComponent::HasUIGroup(std::string_view name) const {
    return std::any_of(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.name == name; });
}

int UIComponent::GetUIGroupDepth(std::string_view name) const {
    for (const Group& g : m_groups)
        if (g.name == name) return g.depth;
    // A group stored at depth 0 answers the same; HasUIGroup tells the two apart.
    return 0;
}

void RegisterUIFormComponents(eng::ComponentRegistry& registry) { registry.Register<UIComponent>("UIComponent"); }

}  // namespace fw
