/*
 * Makes one tab per child node and then switches the tabs by name. SetTab creates the tabs;
 * Activate and Interactable both run through Choose, which differs only in the action applied to
 * each tab. Choose also sets the current tab, which is forgotten again when that tab is destroyed.
 */
#include "game/ui/framework/UITabGroup.h"

#include <algorithm>

#include "game/runtime/Logger.h"

namespace Korvane {

void UITabGroup::OnCreate(const UIArgs& args) {
    UIBaseContainer::OnCreate({});
    // Without a string argument the name keeps its earlier value, for example one given through
    // SetOriginal.
    if (const std::string* original = UIArg<std::string>(args, 0)) m_originalName = *original;
}

void UITabGroup::SetTab(const UIComponentClass& tab_class, const UIArgs& args) {
    m_tabClass = &tab_class;
    m_tabArgs = args;
    const eng::Transform* node = GetTransform();
    const int count = node ? node->ChildCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* tab = dynamic_cast<UITabComponent*>(AddComponent(tab_class, i, args));
        // A class that is not a UITabComponent gets neither OnTab nor the callback for its
        // component.
        if (!tab) continue;
        tab->OnTab();
        if (m_onTab) m_onTab(tab);
    }
}

template <class Apply>
bool UITabGroup::Choose(const std::vector<std::string>& names, Apply apply) {
    // Cleared first, so a call in which no name matches leaves no current tab and returns false.
    m_current = nullptr;
    std::vector<UITabComponent*> tabs;
    ForEachRegistered([&](UIBaseComponent* c) {
        if (auto* tab = dynamic_cast<UITabComponent*>(c)) tabs.push_back(tab);
        return false;
    });
    for (UITabComponent* tab : tabs) {
        const bool match = std::find(names.begin(), names.end(), tab->GetName()) != names.end();
        apply(tab, match);
        // Each match overwrites the previous one: if "A" and "B" both match and B is visited
        // later, both get the action but B is current.
        if (match) m_current = tab;
        tab->OnRefresh();
        if (m_onRefresh) m_onRefresh(tab);
    }
    return m_current != nullptr;
}

bool UITabGroup::Activate(const std::vector<std::string>& names) {
    return Choose(names, [](UITabComponent* tab, bool match) { tab->SetActive(match); });
}

bool UITabGroup::Interactable(const std::vector<std::string>& names) {
    return Choose(names, [](UITabComponent* tab, bool match) { tab->SetInteractable(match); });
}

void UITabGroup::ResetToBeginning() {
    if (!m_originalName.empty() && !Activate({m_originalName}))
        Logger::LogError("UITabGroup: there is no tab {0} to reset to.", m_originalName);
}

void UITabGroup::OnComponentDestroy(UIBaseComponent* component) {
    // `m_current` is a plain pointer, so it must be cleared here or GetCurrent would return a
    // destroyed tab.
    if (component == m_current) m_current = nullptr;
    UIBaseContainer::OnComponentDestroy(component);
}

void UITabGroup::OnDestroyed() {
    m_current = nullptr;
    m_onTab = nullptr;
    m_onRefresh = nullptr;
    m_tabArgs.clear();
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
